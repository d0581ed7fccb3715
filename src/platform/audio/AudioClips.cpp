/*
 * Keeps sound clips by name and can make their samples ahead of need on one background thread. A
 * name is registered with a finished clip, a recipe run at the first Find, or a recipe plus a
 * known length, whose samples wait until they are asked for. MakeInBackground gathers the clips
 * not yet ready and hands them to the Maker's thread.
 */
#include "platform/audio/AudioClips.h"

#include "platform/base/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <system_error>
#include <thread>

namespace Orvane::Platform {

namespace {
struct Entry {
    // Null until Find runs the recipe; from then on the clip is kept and shared by later calls.
    std::shared_ptr<AudioClip> clip;
    std::function<std::shared_ptr<AudioClip>()> recipe;
};
// The transparent std::less<> lets Find look up a string_view without building a string.
std::map<std::string, Entry, std::less<>>& Clips() {
    static std::map<std::string, Entry, std::less<>> clips;
    return clips;
}
// The thread making the samples ahead of need; told to stop (between two clips) when the
// program ends.
class Maker {
public:
    ~Maker() { Join(); }
    void Start(std::vector<std::shared_ptr<AudioClip>> clips) {
        Join();
        // Set before the thread exists: a short run could otherwise finish and clear the flag
        // first, and it would then stay true.
        busy = true;
        try {
            thread = std::thread([this, clips = std::move(clips)] {
                for (const auto& clip : clips) {
                    if (stop) break;
                    clip->Samples();
                }
                busy = false;
            });
        } catch (const std::system_error&) {
            // No thread to spare (a browser page has none): each sound is made when first played.
            busy = false;
        }
    }
    bool Busy() const { return busy; }
    // Reports busy before any thread runs, so that code polling Busy does not take the time before
    // Start for the end of the work. Start must follow, as nothing else clears the flag.
    void Promise() { busy = true; }

private:
    // Waits for the clip being made, skips the rest, then resets `stop` so the next thread can
    // run.
    void Join() {
        stop = true;
        if (thread.joinable()) thread.join();
        stop = false;
    }
    std::thread thread;
    std::atomic<bool> busy{false};
    std::atomic<bool> stop{false};
};

Maker& BackgroundMaker() {
    static Maker maker;
    return maker;
}
} // namespace

void AudioClips::Register(std::string name, std::shared_ptr<AudioClip> clip) {
    Clips()[std::move(name)] = {std::move(clip), {}};
}

void AudioClips::Register(std::string name, std::function<std::shared_ptr<AudioClip>()> recipe) {
    Clips()[std::move(name)] = {nullptr, std::move(recipe)};
}

void AudioClips::Register(std::string name, float seconds, int sampleRate,
                          std::function<std::shared_ptr<AudioClip>()> recipe) {
    // The count the synthesiser's buffers of that length have.
    auto frames = static_cast<size_t>(std::max(0.f, seconds) * static_cast<float>(sampleRate));
    auto clip = std::make_shared<AudioClip>(name, frames, sampleRate, [recipe = std::move(recipe)] {
        auto made = recipe();
        return made ? made->Samples() : std::vector<float>{};
    });
    Register(std::move(name), std::move(clip));
}

std::shared_ptr<AudioClip> AudioClips::Find(std::string_view name) {
    auto it = Clips().find(name);
    if (it == Clips().end()) {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second) Log::Error("No sound clip named \"{}\"", name);
        return nullptr;
    }
    Entry& e = it->second;
    // A recipe that returns null is not remembered as failed; the next Find runs it again.
    if (!e.clip && e.recipe) e.clip = e.recipe();
    return e.clip;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& [name, e] : Clips())
        names.push_back(name);
    return names;
}

// Matches by plain prefix, in the map's alphabetical order, so "Hit10" comes before "Hit2".
std::vector<std::shared_ptr<AudioClip>> AudioClips::Variants(std::string_view stem) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& name : Names())
        if (name.starts_with(stem))
            if (auto clip = Find(name)) clips.push_back(std::move(clip));
    return clips;
}

void AudioClips::MakeInBackground() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (auto& [name, e] : Clips())
        if (auto clip = Find(name); clip && !clip->Ready()) clips.push_back(std::move(clip));
    // Shortest first, so that many sounds are ready early; equal lengths stay in name order.
    std::stable_sort(clips.begin(), clips.end(),
                     [](const auto& a, const auto& b) { return a->Length() < b->Length(); });
    BackgroundMaker().Start(std::move(clips));
}

void AudioClips::WillMakeInBackground() {
    BackgroundMaker().Promise();
}

bool AudioClips::MakingInBackground() {
    return BackgroundMaker().Busy();
}

void from_json(const Json& j, std::shared_ptr<AudioClip>& clip) {
    // A null in the data means no sound on purpose, while an unknown name is an error.
    if (j.is_null()) {
        clip = nullptr;
        return;
    }
    const auto name = j.get<std::string>();
    clip = AudioClips::Find(name);
    if (!clip) throw DataError(fmt::format("no sound named \"{}\"", name));
}

} // namespace Orvane::Platform
