#pragma once
// The parsers of remote-config values: a config field that names a remote key gets one, chosen by the field's
// type (bool, int, float, enum; anything else is read as JSON), which turns a text into a value for the field.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class FieldType;
}

namespace Korvo::Core::RemoteConfigs::Attributes {

/// What a parser made of a text: nothing, or one value of the parser's kind.
class RemoteValue {
public:
    enum class Kind : std::uint8_t { None, Bool, Int, Float, Enum, Json };

    /// No value.
    RemoteValue() = default;
    static RemoteValue FromBool(bool value);
    static RemoteValue FromInt(int value);
    static RemoteValue FromFloat(float value);
    /// A value of the enumeration `enumType` (an Enum field type).
    static RemoteValue FromEnum(const engine::FieldType& enumType, std::int64_t value);
    /// JSON text known to read into a value of `objectType`.
    static RemoteValue FromJson(const engine::FieldType& objectType, std::string text);

    Kind GetKind() const { return m_kind; }
    bool HasValue() const { return m_kind != Kind::None; }
    bool AsBool() const { return m_bool; }
    int AsInt() const { return m_int; }
    float AsFloat() const { return m_float; }
    std::int64_t AsEnum() const { return m_enum; }
    const std::string& AsJson() const { return m_json; }
    /// Enum and Json: the type the text was parsed for; nullptr for the other kinds.
    const engine::FieldType* Type() const { return m_type; }

private:
    Kind m_kind = Kind::None;
    bool m_bool = false;
    int m_int = 0;
    float m_float = 0.0f;
    std::int64_t m_enum = 0;
    std::string m_json;
    const engine::FieldType* m_type = nullptr;
};

/// A remote key on a config field, with the rule that parses the key's text values.
class RemoteField {
public:
    virtual ~RemoteField() = default;

    /// The remote key.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// True with the parsed value in `converted`; on failure `converted` holds the parser's failure value.
    virtual bool TryParse(const std::string& value, RemoteValue& converted) const = 0;

protected:
    explicit RemoteField(std::string name) : m_name(std::move(name)) {}

private:
    std::string m_name;
};

/// The words true or false in any letter case, white space around allowed. Failure value: false.
class RemoteBoolField final : public RemoteField {
public:
    explicit RemoteBoolField(std::string name) : RemoteField(std::move(name)) {}
    bool TryParse(const std::string& value, RemoteValue& converted) const override;
};

/// A decimal 32-bit integer with optional sign, white space around allowed. Failure value: 0.
class RemoteIntField final : public RemoteField {
public:
    explicit RemoteIntField(std::string name) : RemoteField(std::move(name)) {}
    bool TryParse(const std::string& value, RemoteValue& converted) const override;
};

/// Any number style in the invariant culture (see ConvertToFloat). Failure value: 0.
class RemoteFloatField final : public RemoteField {
public:
    explicit RemoteFloatField(std::string name) : RemoteField(std::move(name)) {}
    bool TryParse(const std::string& value, RemoteValue& converted) const override;

    /// Invariant-culture float of any style: white space around, a leading or trailing sign, parentheses for a
    /// negative value, the currency sign U+00A4, ',' thousands separators in the integer part (after its first
    /// digit), '.' decimal point, an exponent, and the words NaN, Infinity and -Infinity. A finite value beyond
    /// the float range fails. Returns the success flag and the value (0 on failure).
    static std::pair<bool, float> ConvertToFloat(std::string_view text);
};

/// Exactly the name of a member of EnumType (letter case counts); numbers are refused. Failure value: none.
class RemoteEnumField final : public RemoteField {
public:
    /// `enumType` is an Enum field type with a names table (EnumNames); without one nothing parses.
    RemoteEnumField(std::string name, const engine::FieldType& enumType)
        : RemoteField(std::move(name)), m_enumType(&enumType) {}
    const engine::FieldType& EnumType() const { return *m_enumType; }
    bool TryParse(const std::string& value, RemoteValue& converted) const override;

private:
    const engine::FieldType* m_enumType;
};

/// Any text that is not empty or white space and reads as a value of ObjectType (field-table JSON without
/// "$type"). Failure value: none.
class RemoteJSONField final : public RemoteField {
public:
    RemoteJSONField(std::string name, const engine::FieldType& objectType)
        : RemoteField(std::move(name)), m_objectType(&objectType) {}
    const engine::FieldType& ObjectType() const { return *m_objectType; }
    bool TryParse(const std::string& value, RemoteValue& converted) const override;

private:
    const engine::FieldType* m_objectType;
};

}  // namespace Korvo::Core::RemoteConfigs::Attributes
