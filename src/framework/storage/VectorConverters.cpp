/*
 * Converts float vectors between memory and JSON text through two shared templates, so the three
 * classes differ only in the vector type and the name used in the warning. Writing hands the
 * vector's field type to the record writer. Reading parses the token on its own, fills a local
 * vector component by component and assigns it to the caller's vector at the end.
 */
#include "framework/storage/VectorConverters.h"

#include <cfloat>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/FieldType.h"
#include "engine/core/Log.h"
#include "framework/storage/RecordJson.h"

namespace Korvo::Core::Utils {

namespace {

// Indexed by component number, so the order must match the vector's own and no vector may have
// more than four components.
constexpr const char* kNames[4] = {"x", "y", "z", "w"};

template <class V>
std::string WriteVector(const V& value) {
    const Korvo::Storage::JsonWriteSettings compact{false, true, false};
    return Korvo::Storage::RecordJson::WriteValue(engine::FieldTypeOf<V>(), &value, compact);
}

// Every component must be present and a number; `out` changes only when all are.
template <class V>
bool ReadVector(std::string_view token, V& out, const char* converter) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so fails below.
    nlohmann::json j = nlohmann::json::parse(token.begin(), token.end(), nullptr, false);
    V read{};
    bool ok = j.is_object();
    // Only the vector's own components are looked up; other members are ignored, so
    // {"x":1,"y":2,"z":3} reads as the two-component vector (1, 2).
    for (int i = 0; ok && i < V::length(); ++i) {
        const auto it = j.find(kNames[i]);
        ok = it != j.end() && it->is_number();
        if (!ok) break;
        // Read as double first so that the range can be tested before narrowing: 1e39 exceeds
        // FLT_MAX and ends up as float infinity.
        double d = it->template get<double>();
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) d = std::copysign(HUGE_VAL, d);  // no UB beyond float range
        read[i] = static_cast<float>(d);
    }
    if (!ok) {
        engine::log::Warning(std::string(converter) + ": '" + std::string(token) + "' is not a vector");
        return false;
    }
    out = read;
    return true;
}

}  // namespace

bool Vector2Converter::CanConvert(const engine::FieldType& type) { return type.Kind() == engine::FieldKind::Vec2; }
std::string Vector2Converter::Write(const engine::Vec2& value) { return WriteVector(value); }
bool Vector2Converter::Read(std::string_view token, engine::Vec2& out) {
    return ReadVector(token, out, "Vector2Converter");
}

bool Vector3Converter::CanConvert(const engine::FieldType& type) { return type.Kind() == engine::FieldKind::Vec3; }
std::string Vector3Converter::Write(const engine::Vec3& value) { return WriteVector(value); }
bool Vector3Converter::Read(std::string_view token, engine::Vec3& out) {
    return ReadVector(token, out, "Vector3Converter");
}

bool Vector4Converter::CanConvert(const engine::FieldType& type) { return type.Kind() == engine::FieldKind::Vec4; }
std::string Vector4Converter::Write(const engine::Vec4& value) { return WriteVector(value); }
bool Vector4Converter::Read(std::string_view token, engine::Vec4& out) {
    return ReadVector(token, out, "Vector4Converter");
}

}  // namespace Korvo::Core::Utils
