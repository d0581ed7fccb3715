/*
 * Holds sprites by name, paints each on its first Find, and can keep the pixels in a file so that
 * a later run need not paint them. KeepIn starts reading the file, Ready collects the result, Find
 * uses a kept picture whose key matches, and SaveKept writes back the current ones. The registry
 * and the store are unlocked statics; only Read is sent to another thread. SpritePaint draws from
 * distance functions measured in pixels, negative inside a shape and positive outside.
 */
#include "platform/ui/Sprites.h"

#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <glm/geometric.hpp>
#include <map>
#include <span>
#include <system_error>

namespace Orvane::Platform {

namespace {
struct Entry {
    int size = 0;
    Sprites::Painter painter;
    // Null until the first Find.
    std::shared_ptr<Texture2D> painted;
};
std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> sprites;
    return sprites;
}

// A picture as the file keeps it: the digest it was painted under, and its pixels.
struct Kept {
    uint64_t key = 0;
    std::vector<uint8_t> pixels;
};
using KeptMap = std::map<std::string, Kept, std::less<>>;

struct Keeping {
    std::filesystem::path file;
    // Empty means that nothing is kept.
    std::string program;
    // Valid only from KeepIn until Ready takes the result.
    std::future<KeptMap> reading;
    KeptMap kept;
    bool dirty = false;
};
Keeping& Store() {
    static Keeping keeping;
    return keeping;
}

// The file: this mark, the number of pictures, each as its name's length, its name, its side, its
// key and its pixels (numbers little-endian), then a digest of all before it.
constexpr char Mark[8] = {'O', 'R', 'V', 'S', 'P', 'R', 'T', '1'};
// Pictures are small; a larger side is damage, not a picture.
constexpr uint32_t MostSide = 4096;

// Eight bytes at a time: a few milliseconds' worth of pictures is checked in well under one.
uint64_t Digest(std::span<const uint8_t> bytes, uint64_t h = 0x243F6A8885A308D3ull) {
    auto mix = [&h](uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w = 0;
        std::memcpy(&w, bytes.data() + i, 8);
        mix(w);
    }
    // Starting from the length tells apart inputs that differ only in trailing zero bytes. The up
    // to seven bytes left over are shifted by 8 to 56 bits, clear of the length's lowest byte.
    uint64_t tail = bytes.size();
    for (size_t j = 0; i < bytes.size(); ++i, ++j)
        tail ^= static_cast<uint64_t>(bytes[i]) << (8 * (j + 1) % 64);
    mix(tail);
    return h;
}

uint64_t KeyOf(std::string_view program, std::string_view name, int size) {
    // The painter is not part of the key, so changed painting code needs a different program text,
    // or the old picture is used again.
    std::string recipe = std::string(program) + '\n' + std::string(name) + '\n' + std::to_string(size);
    return Digest({reinterpret_cast<const uint8_t*>(recipe.data()), recipe.size()});
}

void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    // Lowest byte first: 0x1234 in four bytes is 34 12 00 00.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Empty for a file that is not there or not whole: its pictures are painted again.
KeptMap Read(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    try {
        bytes = AtomicFile::Read(file.string());
    } catch (const std::exception&) {
        return {};
    }
    auto damaged = [&file] {
        Log::Info("The kept pictures in {} are damaged; they are painted again", file.string());
        return KeptMap{};
    };
    if (bytes.size() < sizeof Mark + 4 + 8 || std::memcmp(bytes.data(), Mark, sizeof Mark) != 0)
        return damaged();
    const size_t body = bytes.size() - 8;
    uint64_t stored = 0;
    for (int i = 0; i < 8; ++i)
        stored |= static_cast<uint64_t>(bytes[body + static_cast<size_t>(i)]) << (8 * i);
    if (Digest({bytes.data(), body}) != stored) return damaged();
    size_t at = sizeof Mark;
    auto take = [&](int n, uint64_t& value) {
        // Keeps `at` from passing `body`, so the later `body - at` cannot wrap below zero.
        if (at + static_cast<size_t>(n) > body) return false;
        value = 0;
        for (int i = 0; i < n; ++i)
            value |= static_cast<uint64_t>(bytes[at++]) << (8 * i);
        return true;
    };
    KeptMap kept;
    uint64_t count = 0;
    if (!take(4, count)) return damaged();
    for (uint64_t n = 0; n < count; ++n) {
        uint64_t length = 0, side = 0, key = 0;
        if (!take(4, length) || length > body - at) return damaged();
        std::string name(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        if (!take(4, side) || side == 0 || side > MostSide || !take(8, key)) return damaged();
        // With the side capped at 4096 this is at most 67,108,864 bytes, so the product cannot
        // overflow.
        const size_t size = static_cast<size_t>(side * side * 4);
        if (size > body - at) return damaged();
        kept[std::move(name)] = {
            key, std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(at + size))};
        at += size;
    }
    if (at != body) return damaged();
    return kept;
}

// The file read, waited for at the first sprite asked for.
Keeping& Ready() {
    Keeping& k = Store();
    // get() leaves the future invalid, so only the first call after KeepIn waits.
    if (k.reading.valid()) k.kept = k.reading.get();
    return k;
}
} // namespace

void Sprites::KeepIn(std::filesystem::path file, std::string program) {
    // Ready first finishes any earlier read, so its result cannot land in the new store.
    Keeping& k = Ready();
    k.kept.clear();
    k.dirty = false;
    k.file = std::move(file);
    k.program = std::move(program);
    if (k.program.empty()) return;
    try {
        // The path is copied for the task, so the reading thread does not touch the store. If no
        // thread can be started, the file is read here instead.
        k.reading = std::async(std::launch::async, Read, k.file);
    } catch (const std::system_error&) {
        k.kept = Read(k.file);
    }
}

bool Sprites::SaveKept() {
    Keeping& k = Ready();
    if (k.program.empty() || !k.dirty) return true;
    std::vector<uint8_t> out(std::begin(Mark), std::end(Mark));
    // Only what this build paints, under the names it paints: the rest would never be read again.
    std::vector<std::pair<const std::string*, const Kept*>> current;
    // The key covers the size, so a match also means that the registered side written below fits
    // the kept pixels.
    for (const auto& [name, kept] : k.kept)
        if (auto it = Registry().find(name);
            it != Registry().end() && kept.key == KeyOf(k.program, name, it->second.size))
            current.emplace_back(&name, &kept);
    Put(out, current.size(), 4);
    for (const auto& [name, kept] : current) {
        Put(out, name->size(), 4);
        out.insert(out.end(), name->begin(), name->end());
        Put(out, static_cast<uint64_t>(Registry().find(*name)->second.size), 4);
        Put(out, kept->key, 8);
        out.insert(out.end(), kept->pixels.begin(), kept->pixels.end());
    }
    // The digest is computed before Put appends it, so it covers exactly the bytes ahead of it, as
    // Read expects.
    Put(out, Digest(out), 8);
    try {
        std::filesystem::create_directories(k.file.parent_path());
        AtomicFile::Write(k.file.string(), out);
    } catch (const std::exception& e) {
        Log::Info("The painted pictures could not be kept in {}: {}", k.file.string(), e.what());
        // `dirty` stays set, so a later call tries again.
        return false;
    }
    k.dirty = false;
    return true;
}

void Sprites::Register(std::string name, int size, Painter painter) {
    // Registering a name again drops its painted texture; the next Find makes a new one.
    Registry()[std::move(name)] = {size, std::move(painter), nullptr};
}

std::shared_ptr<Texture2D> Sprites::Find(std::string_view name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) return Texture2D::Find(name);
    Entry& e = it->second;
    if (!e.painted) {
        e.painted = std::make_shared<Texture2D>(e.size, e.size, Color::Clear());
        Keeping& k = Ready();
        const uint64_t key = k.program.empty() ? 0 : KeyOf(k.program, it->first, e.size);
        auto kept = k.program.empty() ? k.kept.end() : k.kept.find(it->first);
        // Paints when there is no kept picture, its key differs, or the texture refuses its
        // pixels.
        if (kept == k.kept.end() || kept->second.key != key || !e.painted->SetPixels(kept->second.pixels)) {
            if (e.painter) e.painter(*e.painted);
            if (!k.program.empty()) {
                k.kept[it->first] = {key, e.painted->Pixels()};
                k.dirty = true;
            }
        }
        e.painted->Apply();
    }
    return e.painted;
}

bool Sprites::Has(std::string_view name) {
    return Registry().contains(name) || Texture2D::Find(name);
}

void SpritePaint::Blend(int x, int y, const Color& c, float coverage) {
    float a = c.a * std::clamp(coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    Color d = texture.GetPixel(x, y);
    // Straight alpha, source over.
    float out = a + d.a * (1.f - a);
    // Dividing by the resulting alpha keeps the colour straight: white at 0.5 over a clear pixel
    // stays white with alpha 0.5 instead of turning grey.
    auto mix = [&](float s, float t) { return out > 0.f ? (s * a + t * d.a * (1.f - a)) / out : 0.f; };
    texture.SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), out});
}

void SpritePaint::Shape(const Distance& distance, const Color& color) {
    Shape(distance, [&color](glm::vec2) { return color; });
}

void SpritePaint::Shape(const Distance& distance, const Shade& shade) {
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Gives a soft edge one pixel wide: a pixel centre on the outline gets 0.5, one half a
            // pixel inside gets 1, and one half a pixel outside gets none. Blend clamps larger
            // values.
            float coverage = 0.5f - distance(p);
            if (coverage > 0.f) Blend(x, y, shade(p), coverage);
        }
}

void SpritePaint::DropShadow(const Distance& distance) {
    // Sampling 4 higher in y moves the shadow 4 pixels towards lower y. It blends over what is
    // there, so draw it before the shape that casts it.
    Glow([&](glm::vec2 p) { return distance(p + glm::vec2(0.f, 4.f)); }, {0.f, 0.f, 0.f, 0.35f}, 6.f);
}

Color SpritePaint::Scaled(Color c, float k) {
    return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a};
}

Color SpritePaint::Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void SpritePaint::Glow(const Distance& distance, const Color& color, float falloff) {
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            float d = distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Full strength inside the shape, fading with the square outside: with a falloff of 6,
            // a distance of 3 gives 0.25.
            float t = 1.f - std::clamp(d / falloff, 0.f, 1.f);
            if (t > 0.f) Blend(x, y, color, t * t);
        }
}

float SpritePaint::Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float SpritePaint::Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float rounding) {
    // `half` includes the rounded corners. For half (10, 5) and rounding 2, the centre gives q =
    // (-8, -3) and a result of -3 - 2 = -5, the distance to the nearest side.
    glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(rounding);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - rounding;
}

float SpritePaint::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    glm::vec2 pa = p - a, ba = b - a;
    // Clamping to the ends rounds them off. The two ends must differ, as their squared distance is
    // the divisor.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - radius;
}

float SpritePaint::Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Needs at least one vertex. Distances stay squared until the return, which saves a root per
    // edge.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        // Each edge that crosses a horizontal ray from the point flips the sign, so an odd count
        // means inside, whichever way the vertices wind. Using >= at one end and < at the other
        // counts a shared vertex once.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

} // namespace Orvane::Platform
