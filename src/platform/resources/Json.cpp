// GCC 12 reports a false -Warray-bounds inside the JSON library's object map (the library's headers are where
// it points) when this file is built, as it does for the tests' JSON literals.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include "platform/resources/Json.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <ios>
#include <sstream>
#include <system_error>

namespace Orvane::Platform {

// Every failure handled here leaves as a DataError that starts with the path, so callers need not
// know the library's or the stream's exceptions.
Json ParseJsonFile(const std::string& path) {
    // With an error code a missing path makes is_directory return false instead of throwing, and
    // the stream check below reports it.
    std::error_code ec;
    // A folder opens as a stream and fails only on reading, with a message that names nothing.
    if (std::filesystem::is_directory(path, ec))
        throw DataError(fmt::format("{}: is a folder, not a file", path));
    std::ifstream in(path);
    if (!in) throw DataError(fmt::format("{}: cannot be read", path));
    try {
        return Json::parse(in);
    } catch (const Json::exception& e) {
        throw DataError(fmt::format("{}: {}", path, e.what()));
    } catch (const std::ios_base::failure& e) {
        throw DataError(fmt::format("{}: cannot be read: {}", path, e.what()));
    }
}

namespace {
// Elements go through JsonSerializer, so its range check applies to each. They are written one by
// one: if the second is a string, the first has already been replaced when the error is thrown.
template <class V> void ReadArray(const Json& j, V& v, int n) {
    if (!j.is_array() || static_cast<int>(j.size()) != n)
        throw Json::type_error::create(302, fmt::format("expected an array of {} numbers", n), &j);
    for (int i = 0; i < n; ++i)
        v[i] = j[static_cast<size_t>(i)].get<typename V::value_type>();
}
} // namespace

void from_json(const Json& j, Color& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The # is optional. The digit check below runs before stoul, which would otherwise accept
        // signs, leading spaces and 0x.
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if ((s.size() != 6 && s.size() != 8) ||
            !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
            throw Json::type_error::create(302, "expected a colour as #RRGGBB or #RRGGBBAA, not " + j.dump(),
                                           &j);
        unsigned long value = std::stoul(s, nullptr, 16);
        // Six digits get an opaque alpha byte: #FF8000 becomes FF8000FF, read as 1, 0.502, 0, 1.
        if (s.size() == 6) value = (value << 8) | 0xFF;
        c = {((value >> 24) & 0xFF) / 255.f, ((value >> 16) & 0xFF) / 255.f, ((value >> 8) & 0xFF) / 255.f,
             (value & 0xFF) / 255.f};
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        throw Json::type_error::create(302, "expected a colour as [r, g, b] or [r, g, b, a]", &j);
    // Array values are taken as they are, so a component may exceed 1, which the text form cannot
    // express.
    c.r = j[0].get<float>();
    c.g = j[1].get<float>();
    c.b = j[2].get<float>();
    c.a = j.size() == 4 ? j[3].get<float>() : 1.f;
}

// Written as four numbers, not as text, so components keep their precision and range.
void to_json(Json& j, const Color& c) {
    j = Json::array({c.r, c.g, c.b, c.a});
}

void from_json(const Json& j, Bounds& b) {
    Read(j, "center", b.center);
    Read(j, "extents", b.extents);
    // A size wins over extents when both are given: a size of 4 gives extents of 2.
    if (j.contains("size")) b.extents = j.at("size").get<glm::vec3>() * 0.5f;
}

// Fields that are absent keep the value r already has.
void from_json(const Json& j, Rect& r) {
    Read(j, "x", r.x);
    Read(j, "y", r.y);
    Read(j, "width", r.width);
    Read(j, "height", r.height);
}

// [[time, value], ...] or [[time, value, inTangent, outTangent], ...]
void from_json(const Json& j, AnimationCurve& curve) {
    // Collected aside, so a malformed key leaves the curve as it was.
    std::vector<AnimationCurve::Keyframe> keys;
    for (const auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            throw Json::type_error::create(302, "expected keys as [time, value] or [time, value, in, out]",
                                           &k);
        AnimationCurve::Keyframe key{k[0].get<float>(), k[1].get<float>()};
        // A key of two numbers keeps Keyframe's default tangents.
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        keys.push_back(key);
    }
    curve = AnimationCurve(std::move(keys));
}

} // namespace Orvane::Platform

namespace glm {
using Orvane::Platform::ReadArray;
// These functions live in glm because the library finds them through the namespace of the vector
// type.
void from_json(const Orvane::Platform::Json& j, vec2& v) {
    ReadArray(j, v, 2);
}
void to_json(Orvane::Platform::Json& j, const vec2& v) {
    j = Orvane::Platform::Json::array({v.x, v.y});
}
// Range is checked but not wholeness: 1.7 is cut to 1, while 3000000000 is refused.
void from_json(const Orvane::Platform::Json& j, ivec2& v) {
    ReadArray(j, v, 2);
}
void to_json(Orvane::Platform::Json& j, const ivec2& v) {
    j = Orvane::Platform::Json::array({v.x, v.y});
}
void from_json(const Orvane::Platform::Json& j, vec3& v) {
    ReadArray(j, v, 3);
}
void to_json(Orvane::Platform::Json& j, const vec3& v) {
    j = Orvane::Platform::Json::array({v.x, v.y, v.z});
}
void from_json(const Orvane::Platform::Json& j, vec4& v) {
    ReadArray(j, v, 4);
}
void to_json(Orvane::Platform::Json& j, const vec4& v) {
    j = Orvane::Platform::Json::array({v.x, v.y, v.z, v.w});
}
} // namespace glm
