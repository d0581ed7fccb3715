#pragma once

#include "core/FreeSlotSet.h"
#include "platform/resources/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

namespace Platform {
class SceneObject;
}

// The base of every pooled object and, through its class-wide members, the pool itself. A level
// makes its whole stock of inactive instances up front, so that during play taking and handing
// back an instance is only a move and an activation switch.
class PoolObject : public Platform::Component {
public:
    // Instances made per pooled template.
    static constexpr int ResourcesCount = 5000;
    // Where new instances wait, out of sight.
    static constexpr glm::vec3 ParkedPosition{0.f, 100.f, 0.f};
    static constexpr std::string_view TemplateFolder = "Pickups";

    // The template's kind; instances carry the template's value.
    int id = 0;

    int ID() const { return id; }
    bool Saveable() const { return saveable; }
    void SetSaveable(bool value) { saveable = value; }
    bool Occupied() const { return occupied; }
    void SetOccupied(bool value);

    // Hands the instance back: its object goes off and it is free again.
    virtual void Dispose();
    // Puts the instance into use at `pos`.
    virtual void Occupy(const glm::vec3& pos);

    // Builds the level's pool under a new "PoolParent"; every earlier pool is forgotten.
    static void InitPool();
    // One new instance of a template, parked and inactive; null (with an error line) when the
    // template has no PoolObject.
    static PoolObject* Spawn(std::string_view templateName);
    // The first free instance of kind `id` in pool order, put into use at `pos`. When every one is
    // taken, a new instance outside the pool serves once; null when no template has that kind.
    static PoolObject* GetPoolObject(int id, const glm::vec3& pos);
    // The first free instance of kind `id` in pool order, without taking it.
    static PoolObject* FindFree(int id);

    // Every pooled instance in pool order (destroyed ones read as empty).
    static const std::vector<Platform::Ref<PoolObject>>& Pool();
    static Platform::SceneObject* PoolParent();
    struct PooledTemplate {
        std::string name;
        int id = 0;
    };
    static const std::vector<PooledTemplate>& TemplateList();

private:
    struct State;
    static State& TheState();

    bool saveable = true;
    bool occupied = false;
    // Which pool this instance belongs to and its place among the instances of its kind; -1 for an
    // instance made in a shortage, which the pool never finds again.
    unsigned generation = 0;
    int kindIndex = -1;
    int kindSlot = -1;
};

void from_json(const Platform::Json& j, PoolObject& pooled);

} // namespace Orvane
