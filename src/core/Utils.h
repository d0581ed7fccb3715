#pragma once

#include "platform/audio/Audio.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// Stateless helpers many parts of the game share: chance rolls, random picks, angle arithmetic,
// look-ups of the camera and the mixer, a one-shot sound, scene loading by build index.
class Utils {
public:
    static const int InteractionMask;
    static const int EntityMask;
    static const int InteractionEntityMask;
    static const std::array<std::string_view, 105> BotNicknames;

    // True when `chance` is at least a draw from 1..100: 0 never, 100 always.
    static bool CalculateChance(int chance);
    // True when `chance` is at least a draw from 0.00001..100.
    static bool CalculateChance(float chance);
    static float PercentToValue(float value) { return value / 100.f; }
    static float PercentToMultiplier(float value) { return (100.f - value) / 100.f; }

    static float RandomRange(glm::vec2 range) { return Platform::Random::Range(range.x, range.y); }
    static int RandomRange(glm::ivec2 range) { return Platform::Random::Range(range.x, range.y); }
    static glm::vec3 RandomVector(float min, float max);
    static bool RandomBool() { return Platform::Random::Range(0, 2) == 0; }
    template <class T> static const T& RandomElement(const std::vector<T>& list) {
        return list.at(static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(list.size()))));
    }
    static glm::vec3 GetRandomPositionInBounds(const Platform::Bounds& bounds);

    // Per component, from a towards b the shorter way round, t clamped to [0, 1].
    static glm::vec3 AngleLerp(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 DampAngle(const glm::vec3& a, const glm::vec3& b, glm::vec3& currentVelocity, float t);
    static float ClampAngle(float angle, float min, float max);

    static glm::vec3 GetAverage(const std::vector<glm::vec3>& list);
    static glm::vec3 GetAveregePos(const std::vector<Platform::SceneObject*>& list);
    static float NormalizeValue(float value, float min, float max);
    // The nearest transform; `dist` is the squared distance, `dir` the offset from `pos` to it.
    static Platform::Transform* GetClosest(const glm::vec3& pos,
                                           const std::vector<Platform::Transform*>& transforms, float& dist,
                                           glm::vec3& dir);
    static bool CompareTags(const Platform::SceneObject& object,
                            std::initializer_list<std::string_view> tags);
    static bool CompareTags(const Platform::SceneObject& object, const std::vector<std::string>& tags);
    static void ClearChildren(Platform::SceneObject& object);
    // The element's rectangle scaled by its world scale and centred on its world position.
    static Platform::Rect RectTransformToScreenSpace(const Platform::RectTransform& element);
    template <class... Args> static bool IsEventNull(const Platform::SceneEvent<Args...>& event) {
        return event.IsNull();
    }

    static Platform::Camera* MainCamera();
    static Platform::AudioMixer* Mixer();
    // Sources one clip plays through at once.
    static constexpr size_t OneShotVoices = 8;
    static Platform::AudioSource& PlayAudio(const std::shared_ptr<Platform::AudioClip>& clip, float volume,
                                            float pitch);

    // Scene loading by build index; out-of-range indices are clamped to the build.
    class SceneManagement {
    public:
        static void ValidateBuildIndex(int& index);
        static void Load(int buildIndex);
        static void LoadScene(int buildIndex) { Load(buildIndex); }
        static std::shared_ptr<Platform::AsyncOperation> LoadAsync(int buildIndex);
        static std::shared_ptr<Platform::AsyncOperation> LoadSceneAsync(int buildIndex) {
            return LoadAsync(buildIndex);
        }
        static int GetActiveSceneIndex();
        static bool IsLastScene();
        static void LoadSceneNext() { Load(GetActiveSceneIndex() + 1); }
        static void LoadScenePrev() { Load(GetActiveSceneIndex() - 1); }
        static void RestartScene() { Load(GetActiveSceneIndex()); }
        static std::shared_ptr<Platform::AsyncOperation> LoadSceneNextAsync() {
            return LoadAsync(GetActiveSceneIndex() + 1);
        }
        static std::shared_ptr<Platform::AsyncOperation> LoadScenePrevAsync() {
            return LoadAsync(GetActiveSceneIndex() - 1);
        }
        static std::shared_ptr<Platform::AsyncOperation> RestartSceneAsync() {
            return LoadAsync(GetActiveSceneIndex());
        }
    };

private:
    static Platform::Ref<Platform::Camera> mainCamera;
    static std::shared_ptr<Platform::AudioMixer> mixer;
};

} // namespace Orvane
