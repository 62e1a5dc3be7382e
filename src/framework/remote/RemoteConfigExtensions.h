#pragma once
// Listing a config's remote fields with their values, and writing a remote text value into a config.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/remote/RemoteField.h"

namespace engine {
class FieldInfo;
}

namespace Korvo::Core::RemoteConfigs {
class RemoteConfig;
}

namespace Korvo::Core::RemoteConfigs::Extensions {

/// Which members a listing considers.
enum class FieldSelection : std::uint8_t { Instance = 1, Public = 2, NonPublic = 4 };
constexpr FieldSelection operator|(FieldSelection a, FieldSelection b) {
    return static_cast<FieldSelection>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

class RemoteConfigExtensions {
public:
    /// Instance fields, public and non-public: every entry of the config class's field table.
    static constexpr FieldSelection m_bindingFlags =
        FieldSelection::Instance | FieldSelection::Public | FieldSelection::NonPublic;

    /// Remote key and JSON text of the field's value, in field order.
    using RemappedData = std::vector<std::pair<std::string, std::string>>;

    /// One entry per field of the config's run-time class that has a remote key, in field order, its value as
    /// compact JSON (enums as numbers, nulls written, no "$type"). Two fields with one key make it fail: an error
    /// in the log and an empty result. An unregistered config class also gives an empty result, with an error.
    static RemappedData GetRemappedData(const RemoteConfig& config);
    /// For every field whose remote key equals `key` (ordinal): parses `value` with the field's parser and
    /// stores the result. A value that does not parse, or a parsed value that does not fit the field, is refused
    /// with a warning and the field keeps its value. A key no field has changes nothing.
    static void SetJson(RemoteConfig& config, const std::string& key, const std::string& value);

    /// The parser of a field with a remote key, chosen by the field's type: RemoteBoolField for bool,
    /// RemoteIntField for integers, RemoteFloatField for float and double, RemoteEnumField for enums and
    /// RemoteJSONField for everything else. nullptr for a field without a remote key.
    static std::unique_ptr<Attributes::RemoteField> GetRemoteField(const engine::FieldInfo& field);
    /// Stores `value` into `field` of `object` (an object of the class listing the field). False, with a
    /// warning naming `configName` and the field, when the value is empty or not of the field's kind, an
    /// integer is out of the field's range, or JSON does not read into it.
    static bool StoreValue(const engine::FieldInfo& field, void* object, const Attributes::RemoteValue& value,
                           std::string_view configName);
};

}  // namespace Korvo::Core::RemoteConfigs::Extensions
