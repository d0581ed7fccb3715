#pragma once

#include "platform/base/Math.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Orvane::Platform {

using Json = nlohmann::json;

// Bad data in a packaged or level file: the message names the file and the field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads `field` into `value` when the object has it, keeping the class default otherwise. This is
// how level files override scene fields per instance.
template <class T> void Read(const Json& j, const char* field, T& value) {
    auto it = j.find(field);
    if (it != j.end()) it->get_to(value);
}

// Parses a file, turning a missing file or a syntax error into a DataError naming it.
Json ParseJsonFile(const std::string& path);

} // namespace Orvane::Platform

// glm values and engine value types read as arrays of numbers: [x, y, z], colours as [r, g, b, a]
// or "#RRGGBB[AA]".
namespace glm {
void from_json(const nlohmann::json& j, vec2& v);
void to_json(nlohmann::json& j, const vec2& v);
void from_json(const nlohmann::json& j, ivec2& v);
void to_json(nlohmann::json& j, const ivec2& v);
void from_json(const nlohmann::json& j, vec3& v);
void to_json(nlohmann::json& j, const vec3& v);
void from_json(const nlohmann::json& j, vec4& v);
void to_json(nlohmann::json& j, const vec4& v);
} // namespace glm

namespace Orvane::Platform {
void from_json(const Json& j, Color& c);
void to_json(Json& j, const Color& c);
void from_json(const Json& j, Bounds& b);
void from_json(const Json& j, Rect& r);
void from_json(const Json& j, AnimationCurve& curve);
} // namespace Orvane::Platform
