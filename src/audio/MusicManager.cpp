/*
 * Plays a playlist on one audio source and eases its volume towards a goal. Automatic advance and
 * the static Play calls both go through Shuffle, which sets the index, and then PlaySong, which
 * starts the clip and announces it. OnUpdate watches for the song's end and moves the volume each
 * frame. Position, volumes and flags are static and shared, so they rely on a single live manager,
 * which OnCreate enforces.
 */
#include "audio/MusicManager.h"

#include "platform/audio/AudioClips.h"
#include "platform/base/ClassState.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneReferences.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

using namespace Platform;

Event<MusicManager&, const MusicManager::Song&> MusicManager::onSongChanged;
bool MusicManager::Playing = false;
Ref<MusicManager> MusicManager::Instance;
int MusicManager::ind = -1;
// Differs from every valid index, so the first random pick excludes no song.
int MusicManager::prevInd = -2;
float MusicManager::startVolume = 0.f;
float MusicManager::targetVolume = 0.f;
float MusicManager::volumeMultiplier = 1.f;
bool MusicManager::initialized = false;
static Platform::ClassState musicReset{[] {
    MusicManager::ResetState();
    // ResetState leaves the subscribers alone, so they are dropped here.
    MusicManager::onSongChanged.Clear();
}};

void MusicManager::OnCreate() {
    // A second manager goes before Initialize runs; otherwise it would overwrite the shared
    // volumes and flag of the one already playing.
    if (Instance && Instance.Get() != this) {
        DestroyNow(Owner());
        return;
    }
    Instance = this;
    Initialize();
    KeepAcrossScenes(Owner());
}

// On failure the flag stays false, which turns Shuffle and OnUpdate into no-ops.
void MusicManager::Initialize() {
    initialized = false;
    if (songs.empty()) {
        Log::Info("Songs array is empty!");
        return;
    }
    if (!source) source = GetComponent<AudioSource>();
    if (!source) {
        Log::Error("MusicManager on {} has no audio source!", Name());
        return;
    }
    // The volume set on the source becomes the level ResetVolume returns to.
    startVolume = targetVolume = source->volume;
    initialized = true;
}

void MusicManager::OnStart() {
    if (playOnAwake) Shuffle();
}

void MusicManager::OnUpdate() {
    if (!initialized || !source) return;
    AudioSource& player = *source;
    if (Playing && player.clip) {
        // A source that stopped on its own has run out too: a frame can step over the last
        // hundredth of a second, and the source then reports its position back at the start.
        bool atEnd = player.Position() >= player.clip->Length() - 0.01f;
        // A paused source isn't playing either; without the second test, pausing would skip to the
        // next song.
        bool ranOut = !player.IsPlaying() && !player.Paused();
        if (atEnd || ranOut) {
            Playing = false;
            Shuffle();
        }
    }
    const float goal = volumeMultiplier * targetVolume;
    if (std::abs(player.volume - goal) > 0.01f) {
        // A 0.02 s frame gives a step of 0.2, so a gap of 0.5 shrinks by 0.1. The clamp stops
        // frames longer than 0.1 s from overshooting the goal.
        float step = std::clamp(VolumeChangeSpeed * Time::UnscaledDeltaTime(), 0.f, 1.f);
        player.volume = std::clamp(player.volume + (goal - player.volume) * step, 0.f, 1.f);
    } else {
        // Within 0.01 the volume snaps, since closing a fraction of the gap would only creep
        // closer.
        player.volume = goal;
    }
}

int MusicManager::NextIndex() const {
    const int count = static_cast<int>(songs.size());
    switch (shuffleType) {
    case ShuffleTypes::Direct:
        // With three songs, 2 wraps to 0, and the initial -1 also gives 0.
        return ind + 1 >= count || ind + 1 < 0 ? 0 : ind + 1;
    case ShuffleTypes::Reverse:
        // With three songs, both 0 and the initial -1 give 2, so a backward run starts at the last
        // song.
        return ind - 1 < 0 || ind - 1 >= count ? count - 1 : ind - 1;
    case ShuffleTypes::Random:
        break;
    }
    // A single song can never differ from itself: it simply plays again.
    if (count == 1) return 0;
    int next;
    // At least two songs remain here and only one index is refused, so the loop can end.
    do {
        next = Random::Range(0, count);
    } while (next == prevInd);
    return next;
}

void MusicManager::Shuffle() {
    if (!initialized) return;
    ind = NextIndex();
    PlaySong();
}

void MusicManager::Shuffle(int index) {
    if (!initialized) return;
    // A bad index is refused before any state changes, so the current song plays on.
    if (index < 0 || index >= static_cast<int>(songs.size())) {
        Log::Error("Index is out of the range!");
        return;
    }
    Playing = false;
    ind = index;
    PlaySong();
}

// Needs a valid `ind` and a source, which both Shuffle overloads ensure before calling.
void MusicManager::PlaySong() {
    prevInd = ind;
    const Song& song = songs[static_cast<size_t>(ind)];
    // Only the goal changes here; OnUpdate eases the volume over while the new song already plays.
    volumeMultiplier = song.volumeMultiplier;
    source->Stop();
    source->clip = song.clip;
    source->Play();
    Playing = true;
    // Invoked last, so a listener calling CurrentSong already gets the new song.
    onSongChanged.Invoke(*this, song);
}

void MusicManager::Play() {
    if (Instance) Instance->Shuffle();
}

void MusicManager::Play(int index) {
    if (Instance) Instance->Shuffle(index);
}

void MusicManager::Play(const std::string& name) {
    if (!Instance) return;
    const auto& list = Instance->songs;
    auto it = std::find_if(list.begin(), list.end(), [&](const Song& s) { return s.name == name; });
    if (it != list.end()) Instance->Shuffle(static_cast<int>(it - list.begin()));
}

// `Playing` stays true through a pause, so CurrentSong still returns the paused song.
void MusicManager::Pause() {
    if (!Instance || !Instance->source) return;
    AudioSource& player = *Instance->source;
    if (player.IsPlaying())
        player.Pause();
    else
        player.UnPause();
}

void MusicManager::ChangeVolume(float newVolume) {
    // Takes effect gradually through OnUpdate, multiplied by the current song's own multiplier.
    targetVolume = newVolume;
}

void MusicManager::ResetVolume() {
    targetVolume = startVolume;
}

const MusicManager::Song* MusicManager::CurrentSong() {
    if (!Playing || !Instance) return nullptr;
    const auto& list = Instance->songs;
    if (ind < 0 || ind >= static_cast<int>(list.size())) return nullptr;
    // Points into the manager's list, so it must not be kept once `songs` changes.
    return &list[static_cast<size_t>(ind)];
}

void MusicManager::ResetState() {
    ind = -1;
    prevInd = -2;
    startVolume = targetVolume = 0.f;
    volumeMultiplier = 1.f;
    // Nothing plays after this until Initialize runs again, which happens in OnCreate.
    initialized = false;
    Playing = false;
}

void from_json(const Json& j, MusicManager::Song& song) {
    Read(j, "clip", song.clip);
    Read(j, "name", song.name);
    Read(j, "displayName", song.displayName);
    Read(j, "volumeMultiplier", song.volumeMultiplier);
}

void from_json(const Json& j, MusicManager& manager) {
    Read(j, "playOnAwake", manager.playOnAwake);
    Read(j, "source", manager.source);
    if (auto it = j.find("shuffleType"); it != j.end()) {
        int type = it->get<int>();
        // Checked before the cast, so NextIndex only meets orders it handles; without the key the
        // present order is kept.
        if (type < 0 || type > 2) throw DataError(fmt::format("shuffleType {} is not 0, 1 or 2", type));
        manager.shuffleType = static_cast<MusicManager::ShuffleTypes>(type);
    }
    Read(j, "songs", manager.songs);
}

} // namespace Orvane
