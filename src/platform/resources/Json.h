#pragma once

#include "platform/base/Math.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Orvane::Platform {

// How the data files' values become the game's: as the library does, except that a number is taken only when
// the field's type can hold it. Without this a price of 3000000000 would wrap into a negative count and 1e100
// into whatever the conversion gives; instead the file's reader reports it with the field's path.
template <class T, class SFINAE = void> struct JsonSerializer : nlohmann::adl_serializer<T, SFINAE> {};

template <class T>
struct JsonSerializer<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    template <class J> static void from_json(const J& j, T& value) {
        if (!j.is_number()) return nlohmann::adl_serializer<T>::from_json(j, value);
        using Limits = std::numeric_limits<T>;
        bool fits = true;
        if (j.is_number_float()) {
            const double v = j.template get_ref<const typename J::number_float_t&>();
            // Whole numbers of an integer type: below 2^digits of it; for a float, its largest finite value.
            fits = std::isfinite(v) &&
                   (std::is_integral_v<T>
                        ? v >= static_cast<double>(Limits::lowest()) && v < std::ldexp(1.0, Limits::digits)
                        : std::fabs(v) <= static_cast<double>(Limits::max()));
        } else if (j.is_number_unsigned()) {
            const auto v = j.template get_ref<const typename J::number_unsigned_t&>();
            fits = !std::is_integral_v<T> || v <= static_cast<std::uint64_t>(Limits::max());
        } else {
            const auto v = j.template get_ref<const typename J::number_integer_t&>();
            if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
                fits = v >= static_cast<std::int64_t>(Limits::lowest()) &&
                       v <= static_cast<std::int64_t>(Limits::max());
            else if constexpr (std::is_integral_v<T>)
                fits = v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max());
        }
        if (!fits)
            throw nlohmann::detail::out_of_range::create(
                406, j.dump() + " is out of range for this field (" + Range() + ")", &j);
        nlohmann::adl_serializer<T>::from_json(j, value);
    }
    template <class J> static void to_json(J& j, T value) { nlohmann::adl_serializer<T>::to_json(j, value); }

private:
    static std::string Range() {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_integral_v<T>)
            return std::to_string(+Limits::lowest()) + ".." + std::to_string(+Limits::max());
        else
            return "a finite number of at most " + nlohmann::json(Limits::max()).dump();
    }
};

using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, std::allocator, JsonSerializer>;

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
void from_json(const Orvane::Platform::Json& j, vec2& v);
void to_json(Orvane::Platform::Json& j, const vec2& v);
void from_json(const Orvane::Platform::Json& j, ivec2& v);
void to_json(Orvane::Platform::Json& j, const ivec2& v);
void from_json(const Orvane::Platform::Json& j, vec3& v);
void to_json(Orvane::Platform::Json& j, const vec3& v);
void from_json(const Orvane::Platform::Json& j, vec4& v);
void to_json(Orvane::Platform::Json& j, const vec4& v);
} // namespace glm

namespace Orvane::Platform {
void from_json(const Json& j, Color& c);
void to_json(Json& j, const Color& c);
void from_json(const Json& j, Bounds& b);
void from_json(const Json& j, Rect& r);
void from_json(const Json& j, AnimationCurve& curve);
} // namespace Orvane::Platform
