#pragma once
// A small, strict JSON reader for saved records: a tree whose strings point into the source text (or into the
// document, for strings with escapes). Built for speed on records of a few hundred entries and for safety on
// any input: nesting is limited, UTF-8 is checked, and every failure is a message, never an exception.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Korvo::Storage::detail {

/// The length of the well-formed UTF-8 sequence at `p` (its lead byte >= 0x80) within `available` bytes, or 0.
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t available);

class JsonValue {
public:
    enum class Type : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    std::int64_t integer = 0;         ///< Integer: any value that fits 64 signed bits
    std::uint64_t unsignedValue = 0;  ///< Unsigned: integers above the signed range
    double number = 0.0;              ///< Float
    std::string_view string;          ///< String
    std::vector<JsonValue> items;     ///< Array entries, or Object member values
    std::vector<std::string_view> keys;  ///< Object member names, parallel to items

    bool IsNull() const { return type == Type::Null; }
    bool IsNumber() const { return type == Type::Integer || type == Type::Unsigned || type == Type::Float; }
    /// Integer, Unsigned or Float as a double.
    double AsDouble() const;
    /// Object: the value of the last member named `key` (a later duplicate wins); nullptr when none.
    const JsonValue* Find(std::string_view key) const;
    std::size_t Size() const { return items.size(); }
};

class JsonDocument {
public:
    /// Arrays and objects nested deeper than this are refused.
    static constexpr int kMaxDepth = 512;

    /// False with "parse error at line L, column C: ..." in `error` when the text is not exactly one JSON value
    /// (surrounding white space allowed).
    bool Parse(std::string_view text, std::string& error);
    const JsonValue& Root() const { return m_root; }

private:
    friend class Parser;
    JsonValue m_root;
    std::deque<std::string> m_decoded;  // strings with escapes, which cannot point into the source
};

}  // namespace Korvo::Storage::detail
