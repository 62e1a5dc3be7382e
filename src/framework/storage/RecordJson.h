#pragma once
// The saved-game JSON format, written and read through the classes' field tables.
//
// Writing (the saved settings are the defaults): members are the fields, then the properties, each group in
// table order; two blanks of indentation per level and "\n" between lines; a null member (an empty pointer or
// std::optional) is left out, while null array entries and dictionary values stay; "$type": "Full.Name,
// Assembly" is the first member of an object whose run-time class differs from the declared class of the
// member, entry or value holding it (never on the root). Values: integers and enums as JSON integers; floats
// and doubles as the shortest text that reads back exactly, always with a decimal point or exponent ("1.0"),
// NaN and infinities as the strings "NaN", "Infinity" and "-Infinity"; strings as JSON strings (any invalid
// UTF-8 byte becomes U+FFFD); glm vectors and quaternions as {"x", "y"(, "z"(, "w"))}; lists and sets as
// arrays (a list of lists is an array of rows); dictionaries as objects; ReactiveProperty<T> as
// {"Value": v, "HasValue": true}; DateTime and TimeSpan as their text forms. Handle<T> and other members of
// unknown kinds are not part of saved data and are left out.
//
// Reading fills an existing object: members the text lacks keep their values, members the class lacks are
// ignored, and the order of members carries no meaning. Lists, sets and dictionaries keep their identity and
// take the text's entries in place of their own; reactive values get SetValue with "Value" ("HasValue" is
// ignored); an existing pointee is filled in place unless "$type" names another class, which must be a
// registered class deriving from the declared one (stored text never creates any other class). A wrong JSON
// type, a number out of the member's range, an unusable "$type" or text that is not JSON fails the whole read,
// which then reports where.
#include <string>
#include <string_view>

#include "engine/data/ContentProblems.h"

namespace engine {
class FieldType;
class TypeInfo;
}  // namespace engine

namespace Korvo::Storage {

/// How RecordJson writes. The defaults are the saved-game settings.
struct JsonWriteSettings {
    bool indented = true;     ///< false: no white space at all
    bool ignoreNulls = true;  ///< leave null object members out
    bool typeNames = true;    ///< write "$type" where the run-time class differs from the declared one
};

/// How RecordJson reads. The defaults are the saved-game settings.
struct JsonReadSettings {
    bool typeNames = true;  ///< false: "$type" is an ordinary (unknown, so ignored) member
};

/// Why a read failed, as every content and saved-data reader reports a problem: the message with the member path
/// in front ("m_items[2].Value: expected a number, found a string"; "(root): ..." for the top-level value, and a
/// parse error alone), and the member path itself (empty for the top-level value).
using JsonReadError = engine::data::ContentProblem;

class RecordJson {
public:
    /// Objects and arrays nested deeper than this fail to read.
    static constexpr int kMaxDepth = 128;
    /// Values nested deeper than this (only a cycle of shared pointers gets there) are written as null, with an
    /// error in the log.
    static constexpr int kMaxWriteDepth = 2 * kMaxDepth;

    /// The text of `obj`, an object of class `type`.
    static std::string Write(const engine::TypeInfo& type, const void* obj, const JsonWriteSettings& settings = {});
    /// The text of one value of field type `type` ("null" when it is null).
    static std::string WriteValue(const engine::FieldType& type, const void* value,
                                  const JsonWriteSettings& settings = {});

    /// Fills `obj` (an object of class `type`) from a JSON object text. On failure `obj` may be partly filled;
    /// readers that must not change it read into a new object. "$type" on the root is ignored.
    static bool Read(std::string_view text, const engine::TypeInfo& type, void* obj, JsonReadError* error = nullptr,
                     const JsonReadSettings& settings = {});
    /// Fills one value of field type `type` from a JSON text of any kind.
    static bool ReadValue(std::string_view text, const engine::FieldType& type, void* value,
                          JsonReadError* error = nullptr, const JsonReadSettings& settings = {});
    /// True when ReadValue would accept `text` for a value of type `type`; changes nothing. (An existing pointee
    /// that the text would fill in place counts as absent, so the check can be stricter than the read.)
    static bool CheckValue(std::string_view text, const engine::FieldType& type, JsonReadError* error = nullptr,
                           const JsonReadSettings& settings = {});
};

}  // namespace Korvo::Storage
