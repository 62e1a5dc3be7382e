#pragma once
// JSON converters for two-, three- and four-component float vectors: written as {"x": .., "y": ..(, "z"(, "w"))},
// read by parsing a token's text as that vector. No saved record holds a vector and nothing registers them.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class FieldType;
}

namespace Korvo::Core::Utils {

class Vector2Converter {
public:
    /// True only for glm::vec2 members.
    static bool CanConvert(const engine::FieldType& type);
    static std::string Write(const engine::Vec2& value);
    /// False (logging a warning, `out` untouched) when `token` is not an object with numbers "x" and "y".
    static bool Read(std::string_view token, engine::Vec2& out);
};

class Vector3Converter {
public:
    /// True only for glm::vec3 members.
    static bool CanConvert(const engine::FieldType& type);
    static std::string Write(const engine::Vec3& value);
    /// False (logging a warning, `out` untouched) when `token` is not an object with numbers "x", "y" and "z".
    static bool Read(std::string_view token, engine::Vec3& out);
};

class Vector4Converter {
public:
    /// True only for glm::vec4 members.
    static bool CanConvert(const engine::FieldType& type);
    static std::string Write(const engine::Vec4& value);
    /// False (logging a warning, `out` untouched) when `token` is not an object with numbers "x" to "w".
    static bool Read(std::string_view token, engine::Vec4& out);
};

}  // namespace Korvo::Core::Utils
