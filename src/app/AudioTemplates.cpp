/*
 * Sets up the game's audio: component types, the calls scenes can make on them by name, and
 * templates that build ready sound objects. The templates share three helpers: AddSource makes a
 * configured source, and AddEmitter and AddBed build on it for sounds with variants and for
 * looping ambience. Clip lookups sit inside the template functions, so they run when a template is
 * built and not at registration. The ambient templates pair a silent bed with an AudioSpace that
 * holds the level it is to reach.
 */
#include "app/AudioTemplates.h"

#include "app/SoundBank.h"
#include "audio/AudioSpace.h"
#include "audio/AudioSpaceListener.h"
#include "audio/MusicManager.h"
#include "audio/SoundContainer.h"
#include "audio/SoundEmitter.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Templates.h"

#include <string>

namespace Orvane {

using namespace Platform;

namespace {

// Levels, so that nothing is harsh: the music sits well under the interface sounds, and the
// ambience under everything.
constexpr float MusicVolume = 0.35f;
// Goes to AudioSpace::volume and not to the source, which starts at 0.
constexpr float CaveVolume = 0.2f;
constexpr float GrottoVolume = 0.3f;

// Callers that leave spatialBlend out get 0, as the music, the interface sounds and the beds do;
// footsteps and pickaxe hits ask for 1.
AudioSource& AddSource(SceneObject& root, float volume, const char* group, float spatialBlend = 0.f) {
    auto& source = root.AddComponent<AudioSource>();
    source.volume = volume;
    source.outputGroup = group;
    source.spatialBlend = spatialBlend;
    return source;
}

SoundEmitter& AddEmitter(SceneObject& root, std::string_view stem, glm::vec2 pitch, float volume,
                         float spatialBlend) {
    // The returned source is not needed here: it carries the level, group and blend, while the
    // clips and the pitch range belong to the emitter.
    AddSource(root, volume, "Effects", spatialBlend);
    auto& emitter = root.AddComponent<SoundEmitter>();
    // The stem stands for a family of clips, so "Sounds/MiningHit" brings in its variants and not
    // one sound.
    emitter.clips = AudioClips::Variants(stem);
    emitter.pitchRange = pitch;
    return emitter;
}

// A looping bed that plays from the start, silent until its zone fades it in.
AudioSource& AddBed(SceneObject& root, const char* clip) {
    auto& source = AddSource(root, 0.f, "Effects");
    source.clip = AudioClips::Find(clip);
    source.loop = true;
    source.playOnEnable = true;
    return source;
}

void RegisterCalls() {
    SceneCalls::Register<SoundEmitter>("Play", [](SoundEmitter& e, const Json&) { e.Play(); });
    SceneCalls::Register<SoundContainer>(
        "PlaySound", [](SoundContainer& c, const Json& id) { c.PlaySound(id.get<std::string>()); });
    // Any music player in a scene answers for the one manager of the run.
    SceneCalls::Register<MusicManager>("Play", [](MusicManager&, const Json& a) {
        // The JSON type of the argument picks the overload: 1 goes in as a number, "DeepVein" as
        // text, and anything else, such as null or 1.5, falls to the call without an argument.
        if (a.is_number_integer())
            MusicManager::Play(a.get<int>());
        else if (a.is_string())
            MusicManager::Play(a.get<std::string>());
        else
            MusicManager::Play();
    });
    SceneCalls::Register<MusicManager>("Pause", [](MusicManager&, const Json&) { MusicManager::Pause(); });
    SceneCalls::Register<MusicManager>(
        "ChangeVolume", [](MusicManager&, const Json& a) { MusicManager::ChangeVolume(a.get<float>()); });
    SceneCalls::Register<MusicManager>("ResetVolume",
                                       [](MusicManager&, const Json&) { MusicManager::ResetVolume(); });
}

} // namespace

void RegisterAudioTemplates() {
    SoundBank::Register();
    ComponentTypes::Register<MusicManager>("MusicManager");
    ComponentTypes::Register<SoundContainer>("SoundContainer");
    ComponentTypes::Register<SoundEmitter>("SoundEmitter");
    ComponentTypes::Register<AudioSpace>("AudioSpace");
    ComponentTypes::RegisterPlain<AudioSpaceListener>("AudioSpaceListener");
    RegisterCalls();

    Templates::Register("MusicPlayer", [](SceneObject& root) {
        AddSource(root, MusicVolume, "Music");
        auto& music = root.AddComponent<MusicManager>();
        music.songs = {{AudioClips::Find("Music/Lantern"), "Lantern", "Lantern Light", 1.f},
                       {AudioClips::Find("Music/DeepVein"), "DeepVein", "Deep Vein", 0.95f}};
    });

    // The HUD's "click", "pop" and "upgrade": a purchase chime outranks a window's pop, which
    // outranks a button's click.
    Templates::Register("InterfaceSounds", [](SceneObject& root) {
        // Full level here, because the sounds bring their own volumes of 0.8 and 0.9.
        AddSource(root, 1.f, "Effects");
        auto& container = root.AddComponent<SoundContainer>();
        auto sound = [](const char* id, int priority, float volume, float pitchRange, float delay,
                        const char* clip) {
            SoundContainer::Sound s;
            s.id = id;
            s.priority = priority;
            s.volume = volume;
            s.pitchRange = pitchRange;
            s.delay = delay;
            s.clips = {AudioClips::Find(clip)};
            return s;
        };
        // The upgrade chime has a pitch range of 0 and so keeps one pitch, while the click and the
        // pop are given 0.04 and 0.05.
        container.sounds = {sound("click", 0, 0.8f, 0.04f, 0.05f, "Sounds/click"),
                            sound("pop", 1, 0.8f, 0.05f, 0.1f, "Sounds/pop"),
                            sound("upgrade", 2, 0.9f, 0.f, 0.3f, "Sounds/upgrade")};
    });

    // The tick of collected resources being counted: quiet, and never twice at one pitch.
    Templates::Register("CountSound", [](SceneObject& root) {
        AddEmitter(root, "Sounds/CountTick", {0.95f, 1.1f}, 0.4f, 0.f);
    });
    Templates::Register("FootstepSound", [](SceneObject& root) {
        AddEmitter(root, "Sounds/Footstep", {0.9f, 1.1f}, 0.45f, 1.f);
    });
    Templates::Register("PickaxeHitSound", [](SceneObject& root) {
        AddEmitter(root, "Sounds/MiningHit", {0.92f, 1.08f}, 0.8f, 1.f);
    });

    Templates::Register("CaveAmbience", [](SceneObject& root) {
        AddBed(root, "Ambience/Cave");
        auto& space = root.AddComponent<AudioSpace>();
        // A global zone needs no bounds. Its priority stays at the default, whereas the grotto
        // sets 5.
        space.global = true;
        space.volume = CaveVolume;
    });
    // A bounded zone of humming crystals with its own drips, which only run while it is heard.
    Templates::Register("GrottoAmbience", [](SceneObject& root) {
        AddBed(root, "Ambience/Grotto");
        auto& space = root.AddComponent<AudioSpace>();
        space.priority = 5;
        space.volume = GrottoVolume;
        space.bounds = Bounds{{0.f, 1.f, 0.f}, {4.f, 3.f, 4.f}};
        // The drips get an object of their own, so that the root carries a single AudioSource, its
        // bed.
        SceneObject& drips = CreateObject("Drips", &root.GetTransform());
        auto& dripSource = AddBed(drips, "Ambience/GrottoDrips");
        // AddBed leaves the volume at 0 for a zone to raise. The drips are an effect of the zone
        // and not its bed, so they get their level here.
        dripSource.volume = 0.35f;
        // Starts switched off; as playOnEnable is set, enabling the source is enough to start the
        // sound.
        dripSource.SetEnabled(false);
        space.effects.emplace_back(&dripSource);
    });
    Templates::Register("AudioSpaceListener",
                        [](SceneObject& root) { root.AddComponent<AudioSpaceListener>(); });
}

} // namespace Orvane
