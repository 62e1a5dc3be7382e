/*
 * Turns JSON text into a tree of values in one forward pass by recursive descent.
 * JsonDocument::Parse clears the previous result and runs a Parser, which writes straight into the
 * document's root and its store of decoded strings. The parsing methods share one read position:
 * each starts at its first character and leaves the position just past what it consumed. The first
 * failure records a reason and a position, and false then travels up through the callers until Run
 * builds the message. The source text must outlive the tree, because strings and member names
 * without escapes are views into it.
 */
#include "framework/storage/detail/JsonDocument.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace Korvo::Storage::detail {

// Reads p[0] unconditionally, so at least one byte must be available. An ASCII byte gives 0, like
// a malformed one; callers handle ASCII first. Example: E2 82 AC has length 3 and starts with cp
// 0x2, which becomes 0x82 and then 0x20AC.
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t available) {
    const unsigned char c = p[0];
    std::size_t length = 0;
    std::uint32_t cp = 0;
    // C0 and C1 could only start overlong forms, so two-byte sequences need no range check later:
    // the smallest, C2 80, is already 0x80.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to p[length - 1].
    if (available < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not well formed.
    if (length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    // F0 80 80 80 decodes to 0 and is refused as overlong; F4 90 80 80 decodes to 0x110000 and is
    // refused as too large.
    if (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return length;
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992. Values that are
// not numbers give 0, so callers that must tell the difference check IsNumber first.
double JsonValue::AsDouble() const {
    switch (type) {
        case Type::Integer: return static_cast<double>(integer);
        case Type::Unsigned: return static_cast<double>(unsignedValue);
        case Type::Float: return number;
        default: return 0.0;
    }
}

// Searches from the back because the parser keeps duplicates in source order. The index is shared
// by keys and items, which must stay the same length. Values other than objects have no keys and
// give nullptr.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (std::size_t i = keys.size(); i-- > 0;) {
        if (keys[i] == key) return &items[i];
    }
    return nullptr;
}

// Serves one parse: the position and the failure reason are never reset, so each text needs a new
// instance.
class Parser {
public:
    Parser(std::string_view text, JsonDocument& document) : m_text(text), m_document(document) {}

    // Leaves `error` untouched on success. After a failure the root may hold the part of the tree
    // built so far, so the result counts only when this returns true.
    bool Run(std::string& error) {
        SkipWhite();
        if (!ParseValue(m_document.m_root, 0)) {
            error = Message();
            return false;
        }
        SkipWhite();
        // Also catches leftovers of a value that ended early: in "012" the number stops after the
        // 0 and "12" is refused here.
        if (m_pos != m_text.size()) {
            Fail("unexpected text after the value");
            error = Message();
            return false;
        }
        return true;
    }

private:
    // Keeps only the first reason and its position, and returns false so that callers can fail in
    // one statement. Code that wants another place reported must move m_pos before calling.
    bool Fail(const char* reason) {
        if (!m_reason) {
            m_reason = reason;
            m_errorPos = m_pos;
        }
        return false;
    }

    std::string Message() const {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < m_errorPos && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
               (m_reason ? m_reason : "invalid text");
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Requires !AtEnd(); the index is not checked.
    char Peek() const { return m_text[m_pos]; }

    void SkipWhite() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++m_pos;
        }
    }

    bool Literal(std::string_view word) {
        // substr shortens itself at the end of the text, so a cut-off "tru" simply compares
        // unequal. Letters after the word are left for the caller, which refuses them as it
        // expects a separator or the end.
        if (m_text.substr(m_pos, word.size()) != word) return Fail("invalid literal");
        m_pos += word.size();
        return true;
    }

    // `depth` is the number of containers around this value. Only objects and arrays add one, so a
    // scalar inside the deepest permitted array is still accepted.
    bool ParseValue(JsonValue& out, int depth) {
        if (AtEnd()) return Fail("unexpected end of text");
        switch (Peek()) {
            case '{': return ParseObject(out, depth + 1);
            case '[': return ParseArray(out, depth + 1);
            case '"':
                out.type = JsonValue::Type::String;
                return ParseString(out.string);
            case 't':
                out.type = JsonValue::Type::Bool;
                out.boolean = true;
                return Literal("true");
            case 'f':
                out.type = JsonValue::Type::Bool;
                out.boolean = false;
                return Literal("false");
            case 'n':
                out.type = JsonValue::Type::Null;
                return Literal("null");
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return ParseNumber(out);
                return Fail("unexpected character");
        }
    }

    bool ParseObject(JsonValue& out, int depth) {
        // Each level recurses through ParseValue, so this limit also bounds stack use on hostile
        // nesting. The outermost container has depth 1; the 513th is refused.
        if (depth > JsonDocument::kMaxDepth) return Fail("nesting deeper than 512 levels");
        out.type = JsonValue::Type::Object;
        ++m_pos;  // '{'
        SkipWhite();
        if (!AtEnd() && Peek() == '}') {
            ++m_pos;
            return true;
        }
        // Saved records are mostly small objects: one allocation each instead of several regrowths.
        out.keys.reserve(8);
        out.items.reserve(8);
        while (true) {
            SkipWhite();
            if (AtEnd()) return Fail("unexpected end of text in an object");
            // Also refuses a trailing comma: after "," the loop comes back here and finds '}'
            // instead of a quote.
            if (Peek() != '"') return Fail("expected a member name");
            std::string_view key;
            if (!ParseString(key)) return false;
            SkipWhite();
            if (AtEnd() || Peek() != ':') return Fail("expected ':' after a member name");
            ++m_pos;
            SkipWhite();
            // Name and value slot are added together, before the value is parsed, so keys and
            // items stay parallel even when the value fails.
            out.keys.push_back(key);
            out.items.emplace_back();
            // The reference to the new slot stays valid during the recursion, because nested
            // values grow their own vectors and not this one.
            if (!ParseValue(out.items.back(), depth)) return false;
            SkipWhite();
            if (AtEnd()) return Fail("unexpected end of text in an object");
            if (Peek() == ',') {
                ++m_pos;
                continue;
            }
            if (Peek() == '}') {
                ++m_pos;
                return true;
            }
            return Fail("expected ',' or '}' in an object");
        }
    }

    bool ParseArray(JsonValue& out, int depth) {
        if (depth > JsonDocument::kMaxDepth) return Fail("nesting deeper than 512 levels");
        out.type = JsonValue::Type::Array;
        ++m_pos;  // '['
        SkipWhite();
        if (!AtEnd() && Peek() == ']') {
            ++m_pos;
            return true;
        }
        out.items.reserve(4);
        while (true) {
            SkipWhite();
            out.items.emplace_back();
            // A trailing comma fails here, since ']' cannot start a value.
            if (!ParseValue(out.items.back(), depth)) return false;
            SkipWhite();
            if (AtEnd()) return Fail("unexpected end of text in an array");
            if (Peek() == ',') {
                ++m_pos;
                continue;
            }
            if (Peek() == ']') {
                ++m_pos;
                return true;
            }
            return Fail("expected ',' or ']' in an array");
        }
    }

    // The length of the well-formed UTF-8 sequence at `pos` (its lead byte >= 0x80), or 0.
    std::size_t Utf8Length(std::size_t pos) const {
        return Utf8SequenceLength(reinterpret_cast<const unsigned char*>(m_text.data()) + pos, m_text.size() - pos);
    }

    // Starts just after the 'u' and moves past four digits of either case, shifting each into the
    // low four bits: "00e9" gives 0xE9. On a bad digit the position stays on it, so the error
    // points there.
    bool Hex4(std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i, ++m_pos) {
            if (AtEnd()) return Fail("unexpected end of text in an escape");
            const char c = Peek();
            out <<= 4;
            if (c >= '0' && c <= '9') {
                out |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                out |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                out |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return Fail("invalid \\u escape");
            }
        }
        return true;
    }

    // Expects a code point without surrogates, which ParseString has already refused or combined.
    // Example: 0xE9 takes two bytes, 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
    static void AppendUtf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // At the opening quote. Strings without escapes point into the source text; others into decoded copies.
    bool ParseString(std::string_view& out) {
        ++m_pos;
        const std::size_t start = m_pos;
        std::string* decoded = nullptr;
        std::size_t runStart = start;  // the raw run not yet copied into `decoded`
        while (true) {
            if (AtEnd()) return Fail("unexpected end of text in a string");
            const unsigned char c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                if (decoded) {
                    decoded->append(m_text.substr(runStart, m_pos - runStart));
                    // Taken only after the last append, because an append can move the string's
                    // buffer and would leave an earlier view dangling.
                    out = *decoded;
                } else {
                    out = m_text.substr(start, m_pos - start);
                }
                ++m_pos;
                return true;
            }
            if (c < 0x20) return Fail("control character in a string");
            // A sequence is checked and skipped whole; its bytes stay in the raw run and are
            // copied unchanged if the string needs decoding.
            if (c >= 0x80) {
                const std::size_t length = Utf8Length(m_pos);
                if (length == 0) return Fail("invalid UTF-8 in a string");
                m_pos += length;
                continue;
            }
            if (c != '\\') {
                ++m_pos;
                continue;
            }
            // A deque does not move its elements when it grows at the end, so this pointer and the
            // views into earlier decoded strings remain valid.
            if (!decoded) decoded = &m_document.m_decoded.emplace_back();
            // Copies the plain text before the backslash. For ab\ncd this appends "ab", the switch
            // adds a newline, runStart moves past the escape, and the closing quote appends "cd".
            decoded->append(m_text.substr(runStart, m_pos - runStart));
            ++m_pos;
            if (AtEnd()) return Fail("unexpected end of text in an escape");
            const char e = Peek();
            ++m_pos;
            switch (e) {
                case '"': *decoded += '"'; break;
                case '\\': *decoded += '\\'; break;
                case '/': *decoded += '/'; break;
                case 'b': *decoded += '\b'; break;
                case 'f': *decoded += '\f'; break;
                case 'n': *decoded += '\n'; break;
                case 'r': *decoded += '\r'; break;
                case 't': *decoded += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a low surrogate without a high one");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (m_text.substr(m_pos, 2) != "\\u") return Fail("a high surrogate without a low one");
                        m_pos += 2;
                        if (!Hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate without a low one");
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(*decoded, cp);
                    break;
                }
                default: return Fail("invalid escape");
            }
            runStart = m_pos;
        }
    }

    // Checks the JSON grammar by hand first, since from_chars alone would accept forms JSON
    // forbids, such as leading zeros. The scan also gathers the digit counts needed if the value
    // does not fit a double.
    bool ParseNumber(JsonValue& out) {
        const std::size_t start = m_pos;
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            ++m_pos;
        }
        if (AtEnd() || Peek() < '0' || Peek() > '9') return Fail("invalid number");
        int integerDigits = 0;  // significant ones
        bool significant = false;
        // A leading zero ends the integer part and is not counted as significant, so integerDigits
        // stays 0 for 0.5.
        if (Peek() == '0') {
            ++m_pos;
        } else {
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
                significant = true;
                ++integerDigits;
                ++m_pos;
            }
        }
        bool isFloat = false;
        int leadingFractionZeros = 0;
        if (!AtEnd() && Peek() == '.') {
            isFloat = true;
            ++m_pos;
            if (AtEnd() || Peek() < '0' || Peek() > '9') return Fail("invalid number");
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
                if (Peek() != '0') significant = true;
                if (!significant) ++leadingFractionZeros;
                ++m_pos;
            }
        }
        long exponent = 0;
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            isFloat = true;
            ++m_pos;
            bool expNegative = false;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) expNegative = m_text[m_pos++] == '-';
            if (AtEnd() || Peek() < '0' || Peek() > '9') return Fail("invalid number");
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
                // Stops accumulating once the value has six digits, so it never exceeds 999999 and
                // a very long exponent cannot overflow; the remaining digits are still consumed.
                if (exponent < 100000) exponent = exponent * 10 + (Peek() - '0');
                ++m_pos;
            }
            if (expNegative) exponent = -exponent;
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        if (!isFloat) {
            // The sign picks the type: negatives have the signed range only, while the others may
            // use all 64 unsigned bits. 9223372036854775807 is stored as Integer,
            // 9223372036854775808 as Unsigned, and 18446744073709551616 falls through to Float.
            if (negative) {
                std::int64_t v = 0;
                const auto r = std::from_chars(first, last, v);
                if (r.ec == std::errc() && r.ptr == last) {
                    out.type = JsonValue::Type::Integer;
                    out.integer = v;
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(first, last, v);
                if (r.ec == std::errc() && r.ptr == last) {
                    if (v <= static_cast<std::uint64_t>(INT64_MAX)) {
                        out.type = JsonValue::Type::Integer;
                        out.integer = static_cast<std::int64_t>(v);
                    } else {
                        out.type = JsonValue::Type::Unsigned;
                        out.unsignedValue = v;
                    }
                    return true;
                }
            }
            // Beyond 64 bits: kept as a floating-point number.
        }
        double d = 0.0;
        const auto r = std::from_chars(first, last, d);
        if (r.ec == std::errc::result_out_of_range) {
            // Too large or too small for a double: the decimal exponent of the first significant digit decides.
            const long magnitude =
                (integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
            // 1e400 has magnitude 0 + 400 and is refused; 0.001e-400 has -(2 + 1) - 400 = -403 and
            // becomes zero with its sign kept. Without a significant digit the value is zero
            // whatever its exponent.
            if (significant && magnitude > 0) {
                // Goes back so that the message points at the start of the number, not its end.
                m_pos = start;
                return Fail("number out of range");
            }
            d = negative ? -0.0 : 0.0;
        } else if (r.ec != std::errc() || r.ptr != last) {
            m_pos = start;
            return Fail("invalid number");
        }
        out.type = JsonValue::Type::Float;
        out.number = d;
        return true;
    }

    std::string_view m_text;
    JsonDocument& m_document;
    std::size_t m_pos = 0;
    const char* m_reason = nullptr;
    std::size_t m_errorPos = 0;
};

// Invalidates views taken from an earlier parse of this document, as the old tree and its decoded
// strings are dropped first.
bool JsonDocument::Parse(std::string_view text, std::string& error) {
    m_root = JsonValue();
    m_decoded.clear();
    Parser parser(text, *this);
    return parser.Run(error);
}

}  // namespace Korvo::Storage::detail
