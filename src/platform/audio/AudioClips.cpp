#include "platform/audio/AudioClips.h"

#include "platform/base/Log.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace Orvane::Platform {

namespace {
struct Entry {
    std::shared_ptr<AudioClip> clip;
    std::function<std::shared_ptr<AudioClip>()> recipe;
};
std::map<std::string, Entry, std::less<>>& Clips() {
    static std::map<std::string, Entry, std::less<>> clips;
    return clips;
}
} // namespace

void AudioClips::Register(std::string name, std::shared_ptr<AudioClip> clip) {
    Clips()[std::move(name)] = {std::move(clip), {}};
}

void AudioClips::Register(std::string name, std::function<std::shared_ptr<AudioClip>()> recipe) {
    Clips()[std::move(name)] = {nullptr, std::move(recipe)};
}

std::shared_ptr<AudioClip> AudioClips::Find(std::string_view name) {
    auto it = Clips().find(name);
    if (it == Clips().end()) {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second) Log::Error("No sound clip named \"{}\"", name);
        return nullptr;
    }
    Entry& e = it->second;
    if (!e.clip && e.recipe) e.clip = e.recipe();
    return e.clip;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& [name, e] : Clips())
        names.push_back(name);
    return names;
}

std::vector<std::shared_ptr<AudioClip>> AudioClips::Variants(std::string_view stem) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& name : Names())
        if (name.starts_with(stem))
            if (auto clip = Find(name)) clips.push_back(std::move(clip));
    return clips;
}

void from_json(const Json& j, std::shared_ptr<AudioClip>& clip) {
    if (j.is_null()) {
        clip = nullptr;
        return;
    }
    const auto name = j.get<std::string>();
    clip = AudioClips::Find(name);
    if (!clip) throw DataError(fmt::format("no sound named \"{}\"", name));
}

} // namespace Orvane::Platform
