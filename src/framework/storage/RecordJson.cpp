/*
 * Turns registered objects and single values into JSON text and back, with field descriptions
 * rather than per-class code deciding what is written or read. Writer walks the object recursively
 * and appends to one string, while Reader walks a parsed document and fills memory that already
 * exists, or only checks the text when it gets no memory. Both switch on the field kind and hand
 * custom kinds to StorageValueType, so a format change in one usually needs its counterpart in the
 * other. A depth count passed down the calls bounds the recursion on both sides. Reading stops at
 * the first error, which carries the path to the offending member, and values stored before that
 * point stay stored.
 */
#include "framework/storage/RecordJson.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/FieldType.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/StorageValueType.h"
#include "framework/storage/TimeSpan.h"
#include "framework/storage/detail/JsonDocument.h"

namespace Korvo::Storage {

namespace {

using engine::FieldKind;
using engine::FieldType;
using engine::TypeInfo;

// Writer and Reader share these member names, so changing one makes text saved earlier unreadable
// or silently ignored.
constexpr std::string_view kTypeMember = "$type";
constexpr std::string_view kReactiveValue = "Value";
constexpr std::string_view kReactiveHasValue = "HasValue";
// The order matches the index that Component takes: 0 is x and 3 is w.
constexpr const char* kComponentNames[4] = {"x", "y", "z", "w"};

// Other kinds give 0, so a loop over the components does nothing for them.
int ComponentCount(FieldKind kind) {
    switch (kind) {
        case FieldKind::Vec2: return 2;
        case FieldKind::Vec3: return 3;
        case FieldKind::Vec4:
        case FieldKind::Quat: return 4;
        default: return 0;
    }
}

// Component i of a glm vector or quaternion member, by name rather than memory order (glm::quat keeps w first
// or last depending on its configuration).
float* Component(FieldKind kind, void* value, int i) {
    // Callers keep i below ComponentCount(kind), so the null result for other kinds is never
    // dereferenced.
    switch (kind) {
        case FieldKind::Vec2: return &(*static_cast<glm::vec2*>(value))[i];
        case FieldKind::Vec3: return &(*static_cast<glm::vec3*>(value))[i];
        case FieldKind::Vec4: return &(*static_cast<glm::vec4*>(value))[i];
        case FieldKind::Quat: {
            auto& q = *static_cast<glm::quat*>(value);
            return i == 0 ? &q.x : i == 1 ? &q.y : i == 2 ? &q.z : &q.w;
        }
        default: return nullptr;
    }
}

// A custom kind need not be a storage type, hence the checked cast. A null result means the saved
// format has no form for the member, and callers must handle that case.
const StorageValueType* AsStorageType(const FieldType& type) {
    return type.Kind() == FieldKind::Custom ? dynamic_cast<const StorageValueType*>(&type) : nullptr;
}

// A member kind the saved format does not hold (object references and other custom kinds) is reported once per
// member type, so a save in a loop does not flood the log.
void WarnUnsupportedOnce(const FieldType& type) {
    // The set is keyed by the address of the type description, so members sharing one description
    // give a single warning. The lock covers the static set because saves may run on several
    // threads.
    static std::mutex mutex;
    static std::unordered_set<const FieldType*> warned;
    std::lock_guard<std::mutex> lock(mutex);
    if (!warned.insert(&type).second) return;
    engine::log::Warning("RecordJson: a member type the saved format does not hold (object references and other "
                         "custom kinds) is left out of saved text");
}

// ---------------------------------------------------------------- writing

class Writer {
public:
    // Only a reference to the settings is kept, so they must outlive the writer. Reserving up
    // front spares small records the repeated regrowth of the string.
    explicit Writer(const JsonWriteSettings& settings) : m_settings(settings) { m_out.reserve(1024); }

    // Moves the text out, so this must be the last call on a writer.
    std::string Take() { return std::move(m_out); }

    // The root gets no "$type" even when type names are on, because whoever reads the text back
    // supplies its class.
    void WriteRoot(const TypeInfo& type, const void* obj) { WriteObject(type, obj, nullptr, 0); }

    // `depth` is the level of the value itself: its closing bracket is indented by it and its
    // entries by one more. Kinds that add no bracket of their own, such as pointers and nullables,
    // pass it on unchanged.
    void WriteValue(const FieldType& type, const void* value, int depth) {
        switch (type.Kind()) {
            case FieldKind::Bool: m_out += type.GetBool(value) ? "true" : "false"; return;
            case FieldKind::Int:
            // Enumerations are saved as numbers, although the reader also takes their names.
            // Renaming an enumerator keeps saved text valid, while renumbering one changes its
            // meaning.
            case FieldKind::Enum: WriteInteger(type, value); return;
            // The member's width selects the formatting: a float 0.1 is written as 0.1, whereas
            // formatting it as a double would give 0.10000000149011612.
            case FieldKind::Float: WriteFloat(type.GetDouble(value), type.ByteSize() == sizeof(float)); return;
            case FieldKind::String: WriteString(type.GetString(value)); return;
            case FieldKind::Vec2:
            case FieldKind::Vec3:
            case FieldKind::Vec4:
            case FieldKind::Quat: WriteVector(type.Kind(), value, depth); return;
            case FieldKind::List: WriteList(type, value, depth); return;
            case FieldKind::Object: WriteObject(*type.ObjectType(), value, nullptr, depth); return;
            case FieldKind::Pointer: WritePointer(type, value, depth); return;
            case FieldKind::Custom: WriteCustom(type, value, depth); return;
        }
        // Reached only by a kind outside the cases above; writing something here keeps the
        // surrounding JSON well formed.
        m_out += "null";
    }

    // True when the value is written as null, so an object member holding it may be left out.
    static bool IsNull(const FieldType& type, const void* value) {
        // This has to agree with the places where WriteValue emits null, or WriteObject would drop
        // members that hold data. A reactive property is not null even when its inner value is,
        // since it is written as an object around that value.
        if (type.Kind() == FieldKind::Pointer) return type.GetPointee(value) == nullptr;
        if (type.Kind() != FieldKind::Custom) return false;
        const StorageValueType* storage = AsStorageType(type);
        // An unsupported custom kind counts as null here; WriteObject tells it apart from a real
        // null afterwards.
        if (!storage) return true;
        return storage->ValueKind() == StorageValueKind::Nullable && storage->Current(value) == nullptr;
    }

private:
    void Indent(int depth) {
        if (m_settings.indented) m_out.append(static_cast<std::size_t>(depth) * 2, ' ');
    }

    // Starts an object member or array entry; `first` turns false.
    void Separator(bool& first, int depth) {
        // The comma goes before an entry rather than after it, so the last entry leaves none
        // behind. Call this only once the entry is certain to be written.
        if (!first) m_out += ',';
        first = false;
        if (m_settings.indented) {
            m_out += '\n';
            Indent(depth);
        }
    }

    void Close(char bracket, bool empty, int depth) {
        // `depth` is that of the container, one less than its entries. An empty container stays on
        // one line as {} or [].
        if (!empty && m_settings.indented) {
            m_out += '\n';
            Indent(depth);
        }
        m_out += bracket;
    }

    void MemberName(std::string_view name) {
        // Names go through the string escaper because dictionary keys arrive here too and may
        // contain quotes or control characters.
        WriteString(name);
        m_out += m_settings.indented ? ": " : ":";
    }

    // Anything the reader accepted is far shallower; this only stops a cycle of shared pointers.
    bool TooDeep(int depth) {
        // Containers call this with depth + 1 before their opening bracket, so the null replaces
        // the whole container. After a true result the caller must return without writing more. A
        // depth equal to the limit is still written.
        if (depth <= RecordJson::kMaxWriteDepth) return false;
        engine::log::Error("RecordJson: objects nested deeper than " + std::to_string(RecordJson::kMaxWriteDepth) +
                           " levels are written as null");
        m_out += "null";
        return true;
    }

    void WriteInteger(const FieldType& type, const void* value) {
        // The longest 64-bit number takes 20 characters including a sign, so the conversion cannot
        // run out of room.
        char buffer[32];
        const std::int64_t v = type.GetInt64(value);
        const auto end = type.IsSigned() ? std::to_chars(buffer, buffer + sizeof buffer, v).ptr
                                         : std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(
                                                                                             UnsignedBits(type, v)))
                                               .ptr;
        m_out.append(buffer, end);
    }

    // An unsigned member narrower than 64 bits comes back sign-extended from GetInt64 only if the trait did so;
    // mask to its width to be sure.
    static std::uint64_t UnsignedBits(const FieldType& type, std::int64_t v) {
        // For a one-byte unsigned member holding 200, a sign-extended result is -56; keeping its
        // low 8 bits gives 200 again.
        const std::size_t bits = type.ByteSize() * 8;
        const std::uint64_t u = static_cast<std::uint64_t>(v);
        // The 64-bit case is separate because shifting a 64-bit value by 64 is undefined.
        return bits >= 64 ? u : (u & ((std::uint64_t{1} << bits) - 1));
    }

    void WriteFloat(double v, bool single) {
        // JSON has no number for NaN or the infinities, so they go out as quoted texts that
        // NumberOf recognises on the way back.
        if (std::isnan(v)) {
            m_out += "\"NaN\"";
            return;
        }
        if (std::isinf(v)) {
            m_out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
            return;
        }
        // std::to_chars without a precision gives the shortest text that reads back to the same
        // value, and that fits easily in 64 characters. The value 3 comes out as 3 and needs the
        // suffix added below, while 1e+20 already shows it is not an integer.
        char buffer[64];
        const auto end = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v)).ptr
                                : std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
        m_out += text;
        // A number written without a point or exponent would read back as an integer.
        if (text.find_first_of(".eE") == std::string_view::npos) m_out += ".0";
    }

    void WriteString(std::string_view s) {
        static constexpr char kHex[] = "0123456789abcdef";
        m_out += '"';
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        const std::size_t n = s.size();
        // Bytes from `run` up to `i` are accepted but not yet appended. They are copied in one
        // piece when an escape interrupts them or the text ends, which avoids appending byte by
        // byte.
        std::size_t run = 0;  // start of the bytes that go out as they are
        std::size_t i = 0;
        const auto flush = [&](std::size_t upTo) {
            if (upTo > run) m_out.append(s.data() + run, upTo - run);
        };
        while (i < n) {
            const unsigned char c = p[i];
            if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
                ++i;
                continue;
            }
            if (c >= 0x80) {
                // A valid multi-byte sequence is copied unescaped. A length of 0 marks bytes that
                // do not form one at this position.
                const std::size_t length = detail::Utf8SequenceLength(p + i, n - i);
                if (length > 0) {
                    i += length;
                    continue;
                }
                flush(i);
                m_out += "\xEF\xBF\xBD";  // U+FFFD: the text must stay readable JSON
                // Only one byte is skipped, so scanning resumes at the next one and a broken
                // sequence may yield several replacement characters. The original bytes cannot be
                // recovered from the saved text.
                run = ++i;
                continue;
            }
            flush(i);
            switch (c) {
                case '"': m_out += "\\\""; break;
                case '\\': m_out += "\\\\"; break;
                case '\b': m_out += "\\b"; break;
                case '\f': m_out += "\\f"; break;
                case '\n': m_out += "\\n"; break;
                case '\r': m_out += "\\r"; break;
                case '\t': m_out += "\\t"; break;
                default:
                    // Control characters without a short escape get four hex digits. For byte 0x1f
                    // the high half is 1 and the low half 15, giving 001f after the backslash and
                    // u.
                    m_out += "\\u00";
                    m_out += kHex[c >> 4];
                    m_out += kHex[c & 0xF];
            }
            run = ++i;
        }
        // Without this last flush, everything after the final escape would be lost, and so would
        // the whole of a text that needs no escapes.
        flush(n);
        m_out += '"';
    }


    void WriteVector(FieldKind kind, const void* value, int depth) {
        m_out += '{';
        bool first = true;
        const int count = ComponentCount(kind);
        for (int i = 0; i < count; ++i) {
            Separator(first, depth + 1);
            MemberName(kComponentNames[i]);
            // Component returns a mutable pointer because the reader stores through it; here it is
            // only read, so removing const is harmless. Components are floats, hence the
            // single-precision formatting.
            WriteFloat(*Component(kind, const_cast<void*>(value), i), true);
        }
        Close('}', first, depth);
    }

    void WriteList(const FieldType& type, const void* value, int depth) {
        if (TooDeep(depth + 1)) return;
        const FieldType& element = *type.Element();
        const std::size_t size = type.Size(value);
        m_out += '[';
        bool first = true;
        for (std::size_t i = 0; i < size; ++i) {
            // Entries are written even when null, whatever the ignoreNulls setting says, because
            // leaving one out would shift the positions of those after it.
            Separator(first, depth + 1);
            WriteValue(element, type.At(value, i), depth + 1);
        }
        Close(']', first, depth);
    }

    // Writes the object `obj` of class `type`; `typeName` (when not null) is written first as "$type".
    void WriteObject(const TypeInfo& type, const void* obj, const TypeInfo* typeName, int depth) {
        if (TooDeep(depth + 1)) return;
        m_out += '{';
        bool first = true;
        if (typeName) {
            Separator(first, depth + 1);
            MemberName(kTypeMember);
            WriteString(typeName->QualifiedName());
        }
        // Plain fields come first and properties second, each group in the order of type.Fields().
        // The reader looks members up by name, so this order affects only the look of the text.
        for (const bool properties : {false, true}) {
            for (const engine::FieldInfo& field : type.Fields()) {
                if (field.IsProperty() != properties) continue;
                const FieldType& fieldType = field.Type();
                const void* member = field.Address(obj);
                if (IsNull(fieldType, member)) {
                    // A member the format cannot hold is left out even when nulls are kept, so no
                    // null appears for data that was never saved.
                    if (fieldType.Kind() == FieldKind::Custom && !AsStorageType(fieldType)) {
                        WarnUnsupportedOnce(fieldType);
                        continue;
                    }
                    if (m_settings.ignoreNulls) continue;
                }
                // This comes after the skips above, so an omitted member leaves no stray comma.
                Separator(first, depth + 1);
                MemberName(field.Name());
                WriteValue(fieldType, member, depth + 1);
            }
        }
        Close('}', first, depth);
    }

    void WritePointer(const FieldType& type, const void* value, int depth) {
        const TypeInfo& declared = *type.ObjectType();
        if (!type.GetPointee(value)) {
            m_out += "null";
            return;
        }
        const TypeInfo* runtime = type.PointeeType(value);
        if (!runtime) {
            // Without a registered run-time class only the declared fields can be reached, so
            // whatever the derived class adds is not saved.
            engine::log::Error("RecordJson: the run-time class of a " + declared.FullName() +
                               " is not registered; it is written as a " + declared.FullName());
            WriteObject(declared, type.GetPointee(value), nullptr, depth);
            return;
        }
        // The class name is needed only when the declared class would be the wrong guess on
        // reading. With type names off, the derived fields are still written but the text no
        // longer says which class they belong to.
        const bool differs = runtime != &declared;
        // The run-time class must be paired with GetDynamicPointee: field addresses are computed
        // from the start of the object, which can differ from its address as the declared class.
        WriteObject(*runtime, type.GetDynamicPointee(value), differs && m_settings.typeNames ? runtime : nullptr,
                    depth);
    }

    void WriteCustom(const FieldType& type, const void* value, int depth) {
        const StorageValueType* storage = AsStorageType(type);
        if (!storage) {
            WarnUnsupportedOnce(type);
            m_out += "null";
            return;
        }
        switch (storage->ValueKind()) {
            case StorageValueKind::Reactive: {
                if (TooDeep(depth + 1)) return;
                m_out += '{';
                bool first = true;
                // The object always has these two members, which is why Close is told it is not
                // empty. The reader uses only the first and ignores the second.
                Separator(first, depth + 1);
                MemberName(kReactiveValue);
                WriteValue(*storage->Inner(), storage->Current(value), depth + 1);
                Separator(first, depth + 1);
                MemberName(kReactiveHasValue);
                m_out += "true";
                Close('}', false, depth);
                return;
            }
            case StorageValueKind::Nullable: {
                const void* current = storage->Current(value);
                if (current) {
                    // A present value is written bare, with no wrapper, so it keeps the depth of
                    // the nullable itself.
                    WriteValue(*storage->Inner(), current, depth);
                } else {
                    m_out += "null";
                }
                return;
            }
            case StorageValueKind::DateTime:
                // The cast relies on ValueKind: a type reporting DateTime must describe a
                // framework::DateTime. The same holds for TimeSpan below.
                WriteString(static_cast<const framework::DateTime*>(value)->ToString());
                return;
            case StorageValueKind::TimeSpan:
                WriteString(static_cast<const framework::TimeSpan*>(value)->ToString());
                return;
            case StorageValueKind::Dictionary: {
                if (TooDeep(depth + 1)) return;
                m_out += '{';
                bool first = true;
                const FieldType& inner = *storage->Inner();
                // Null values keep their keys here regardless of ignoreNulls, so the reader can
                // restore the same set of keys. The output order is whatever ForEach yields.
                storage->ForEach(value, [&](std::string_view key, const void* v) {
                    Separator(first, depth + 1);
                    MemberName(key);
                    WriteValue(inner, v, depth + 1);
                });
                Close('}', first, depth);
                return;
            }
            case StorageValueKind::Set: {
                if (TooDeep(depth + 1)) return;
                m_out += '[';
                bool first = true;
                const FieldType& inner = *storage->Inner();
                // A set has no keys, so the first argument is ignored and the entries form an
                // array.
                storage->ForEach(value, [&](std::string_view, const void* v) {
                    Separator(first, depth + 1);
                    WriteValue(inner, v, depth + 1);
                });
                Close(']', first, depth);
                return;
            }
        }
        m_out += "null";
    }

    const JsonWriteSettings& m_settings;
    std::string m_out;
};

// ---------------------------------------------------------------- reading

using detail::JsonValue;
using JsonType = detail::JsonValue::Type;

// The phrases are worded to follow "found" in an error, as in "expected an array, found a string".
std::string Found(const JsonValue& j) {
    switch (j.type) {
        case JsonType::Null: return "null";
        case JsonType::Bool: return "a boolean";
        case JsonType::Integer:
        case JsonType::Unsigned: return "an integer";
        case JsonType::Float: return "a number with a fraction";
        case JsonType::String: return "a string";
        case JsonType::Array: return "an array";
        case JsonType::Object: return "an object";
    }
    return "an unsupported value";
}

// Strips spaces and tabs only. The result is a view into the same characters, valid as long as
// they are.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Folds only the letters A to Z; bytes outside ASCII must match exactly. The result does not
// depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string NestingMessage() { return "nesting deeper than " + std::to_string(RecordJson::kMaxDepth) + " levels"; }

// Reads into a value when it is given, or only checks when it is null.
class Reader {
public:
    // Settings are held by reference and must outlive the reader. `error` may be null when the
    // caller needs only the result.
    Reader(const JsonReadSettings& settings, JsonReadError* error) : m_settings(settings), m_error(error) {}

    bool ReadFields(const TypeInfo& type, void* obj, const JsonValue& j, int depth) {
        if (depth > RecordJson::kMaxDepth) return Fail(NestingMessage());
        // The loop follows the fields of the class, not the members of the text. Unknown members
        // are therefore ignored, and a field the text lacks keeps its current value, which lets
        // older text load into a class that has gained fields.
        for (const engine::FieldInfo& field : type.Fields()) {
            const JsonValue* member = j.Find(field.Name());
            if (!member) continue;
            // The segment must stay pushed until ReadValue returns, because Fail builds the path
            // at the moment it is called.
            Push(field.Name());
            const bool ok = ReadValue(field.Type(), obj ? field.Address(obj) : nullptr, *member, depth);
            Pop();
            if (!ok) return false;
        }
        return true;
    }

    // A null `value` means check only: each branch validates the text as usual but stores nothing.
    // New cases must keep both modes in step, or CheckValue would disagree with a real read.
    bool ReadValue(const FieldType& type, void* value, const JsonValue& j, int depth) {
        switch (type.Kind()) {
            case FieldKind::Bool:
                if (j.type != JsonType::Bool) return Expected("true or false", j);
                if (value) type.SetBool(value, j.boolean);
                return true;
            case FieldKind::Int: return ReadInteger(type, value, j, false);
            case FieldKind::Enum: return ReadInteger(type, value, j, true);
            case FieldKind::Float: return ReadFloat(type, value, j);
            case FieldKind::String:
                // A null reads as an empty text here, and as an empty list, dictionary or set
                // further down. Booleans, numbers and vectors refuse it.
                if (j.IsNull()) {
                    if (value) type.SetString(value, "");
                    return true;
                }
                if (j.type != JsonType::String) return Expected("a string", j);
                if (value) type.SetString(value, j.string);
                return true;
            case FieldKind::Vec2:
            case FieldKind::Vec3:
            case FieldKind::Vec4:
            case FieldKind::Quat: return ReadVector(type.Kind(), value, j);
            case FieldKind::List: return ReadList(type, value, j, depth);
            case FieldKind::Object: return ReadObject(*type.ObjectType(), value, j, depth);
            case FieldKind::Pointer: return ReadPointer(type, value, j, depth);
            case FieldKind::Custom: return ReadCustom(type, value, j, depth);
        }
        return Fail("a member of an unknown kind");
    }

    // Returns false so that callers can fail and return in one statement. A later call overwrites
    // the earlier message, so callers pass a false result up without adding their own.
    bool Fail(const std::string& what) {
        if (m_error) {
            m_error->path = Path();
            m_error->message = (m_error->path.empty() ? std::string("(root)") : m_error->path) + ": " + what;
        }
        return false;
    }

private:
    struct Segment {
        // A view, not a copy: the field name or document text it points into must live until the
        // segment is popped.
        std::string_view name;  // empty for an index
        std::size_t index = 0;
        bool isKey = false;     // a dictionary key, shown in brackets
    };

    void Push(std::string_view name) { m_path.push_back({name, 0, false}); }
    void PushIndex(std::size_t index) { m_path.push_back({{}, index, false}); }
    void PushKey(std::string_view key) { m_path.push_back({key, 0, true}); }
    void Pop() { m_path.pop_back(); }

    std::string Path() const {
        std::string out;
        for (const Segment& s : m_path) {
            // Segments named Items, index 2 and Name give Items[2].Name, and a key k after Items
            // gives Items['k']. Keys are tested first so that an empty key prints as [''] and is
            // not taken for an index.
            if (s.isKey) {
                out += "['";
                out += s.name;
                out += "']";
            } else if (s.name.empty()) {
                out += '[' + std::to_string(s.index) + ']';
            } else {
                if (!out.empty()) out += '.';
                out += s.name;
            }
        }
        return out;
    }

    bool Expected(const std::string& what, const JsonValue& j) {
        return Fail("expected " + what + ", found " + Found(j));
    }

    bool ReadInteger(const FieldType& type, void* value, const JsonValue& j, bool isEnum) {
        // For a signed one-byte member this gives -128 to 127, for an unsigned one 0 to 255. The
        // 64-bit cases are taken from numeric_limits because the shifts would overflow. An
        // enumeration number is checked against this range only, so a value without a name is
        // accepted.
        const std::size_t bits = type.ByteSize() * 8;
        const bool isSigned = type.IsSigned();
        // The member's range as the widest types can hold it.
        const std::int64_t min = !isSigned ? 0 : bits >= 64 ? std::numeric_limits<std::int64_t>::min()
                                                           : -(std::int64_t{1} << (bits - 1));
        const std::uint64_t max = bits >= 64 ? (isSigned ? static_cast<std::uint64_t>(
                                                               std::numeric_limits<std::int64_t>::max())
                                                         : std::numeric_limits<std::uint64_t>::max())
                                             : isSigned ? (std::uint64_t{1} << (bits - 1)) - 1
                                                        : (std::uint64_t{1} << bits) - 1;
        switch (j.type) {
            case JsonType::String:
                if (!isEnum) break;
                // The first matching name wins, so names that differ only in case all resolve to
                // the earliest entry.
                for (const engine::EnumName& entry : type.EnumNames()) {
                    if (EqualsIgnoreCase(entry.name, j.string)) {
                        if (value) type.SetInt64(value, entry.value);
                        return true;
                    }
                }
                return Fail("'" + std::string(j.string) + "' is not a name of the enumeration");
            case JsonType::Unsigned:
                if (j.unsignedValue > max) {
                    return Fail("the number " + std::to_string(j.unsignedValue) + " is out of the member's range");
                }
                // An unsigned 64-bit value above the signed maximum is passed on as the negative
                // number with the same bits, mirroring what UnsignedBits undoes when writing.
                if (value) type.SetInt64(value, static_cast<std::int64_t>(j.unsignedValue));
                return true;
            case JsonType::Integer:
                // Negative numbers are compared with the signed minimum only. The sign test before
                // the cast matters, since -1 cast to unsigned would look like an enormous number.
                if (j.integer < min || (j.integer > 0 && static_cast<std::uint64_t>(j.integer) > max)) {
                    return Fail("the number " + std::to_string(j.integer) + " is out of the member's range");
                }
                if (value) type.SetInt64(value, j.integer);
                return true;
            case JsonType::Float: {
                const double d = j.number;
                // A whole number in fractional form, such as 5.0, is accepted as 5, while 5.5 is
                // refused. NaN fails here as well, because it is unequal to itself.
                if (std::trunc(d) != d) return Fail("expected an integer, found " + std::to_string(d));
                // Doubles at or beyond +-2^63 do not convert; the member ranges lie inside it anyway.
                if (d < static_cast<double>(min) || d >= 9223372036854775808.0 ||
                    (d > 0 && static_cast<std::uint64_t>(d) > max)) {
                    return Fail("the number " + std::to_string(d) + " is out of the member's range");
                }
                if (value) type.SetInt64(value, static_cast<std::int64_t>(d));
                return true;
            }
            default: break;
        }
        return Expected(isEnum ? "an integer or an enumeration name" : "an integer", j);
    }

    // A number, or one of the texts the writer uses for NaN and the infinities.
    static bool NumberOf(const JsonValue& j, double& out) {
        if (j.IsNumber()) {
            out = j.AsDouble();
            return true;
        }
        // The texts must match exactly, including case; other strings, even "1.5", are not taken
        // as numbers.
        if (j.type != JsonType::String) return false;
        if (j.string == "NaN") {
            out = std::numeric_limits<double>::quiet_NaN();
        } else if (j.string == "Infinity") {
            out = std::numeric_limits<double>::infinity();
        } else if (j.string == "-Infinity") {
            out = -std::numeric_limits<double>::infinity();
        } else {
            return false;
        }
        return true;
    }

    // A finite double beyond the float range reads as an infinity of its sign.
    static double ToFloatRange(double d) {
        // Converting a double such as 1e300 to float is undefined, so it becomes an infinity
        // beforehand. NaN and the infinities pass through unchanged.
        return std::isfinite(d) && std::fabs(d) > FLT_MAX ? std::copysign(std::numeric_limits<double>::infinity(), d)
                                                          : d;
    }

    bool ReadFloat(const FieldType& type, void* value, const JsonValue& j) {
        double d = 0.0;
        if (!NumberOf(j, d)) return Expected("a number", j);
        // Double members skip this and keep their full range.
        if (type.ByteSize() == sizeof(float)) d = ToFloatRange(d);
        if (value) type.SetDouble(value, d);
        return true;
    }

    bool ReadVector(FieldKind kind, void* value, const JsonValue& j) {
        const int count = ComponentCount(kind);
        if (j.type != JsonType::Object) {
            return Expected(count == 2 ? "an object with x, y" : count == 3 ? "an object with x, y, z"
                                                                            : "an object with x, y, z, w",
                            j);
        }
        for (int i = 0; i < count; ++i) {
            const JsonValue* component = j.Find(kComponentNames[i]);
            // A missing component keeps its current value, so {"x": 1} changes only x.
            if (!component) continue;
            double d = 0.0;
            if (!NumberOf(*component, d)) {
                // The component joins the path only on failure, so the message names Position.y,
                // for example, rather than just Position.
                Push(kComponentNames[i]);
                const bool ok = Expected("a number", *component);
                Pop();
                return ok;
            }
            if (value) *Component(kind, value, i) = static_cast<float>(ToFloatRange(d));
        }
        return true;
    }

    bool ReadList(const FieldType& type, void* value, const JsonValue& j, int depth) {
        if (j.IsNull()) {
            if (value) type.Resize(value, 0);
            return true;
        }
        if (j.type != JsonType::Array) return Expected("an array", j);
        // Checked before the list is touched, so text that is nested too deeply leaves the old
        // entries in place.
        if (depth + 1 > RecordJson::kMaxDepth) return Fail(NestingMessage());
        const FieldType& element = *type.Element();
        if (value) {
            // The list keeps its identity; its entries are the text's, each read into a fresh element.
            type.Resize(value, 0);
            type.Resize(value, j.Size());
        }
        for (std::size_t i = 0; i < j.Size(); ++i) {
            PushIndex(i);
            // The entry address is fetched on each turn, after the list has reached its final
            // size. If an entry fails, the list keeps its new size and the remaining entries stay
            // as Resize made them.
            const bool ok = ReadValue(element, value ? type.At(value, i) : nullptr, j.items[i], depth + 1);
            Pop();
            if (!ok) return false;
        }
        return true;
    }

    // Resolves a "$type" text to a registered class that is `declared` or derives from it.
    const TypeInfo* ResolveTypeName(const JsonValue& typeName, const TypeInfo& declared) {
        if (typeName.type != JsonType::String) {
            Push(kTypeMember);
            Expected("a class name", typeName);
            Pop();
            return nullptr;
        }
        const std::string_view all = typeName.string;
        const std::size_t comma = all.find(',');
        // "A.B, Core" splits into the class A.B and the assembly Core. Without a comma, find
        // returns npos and substr takes the whole text as the class.
        const std::string_view name = Trim(all.substr(0, comma));
        const std::string_view assembly =
            comma == std::string_view::npos ? std::string_view{} : Trim(all.substr(comma + 1));
        const TypeInfo* cls = engine::TypeRegistry::Instance().Find(name);
        // The assembly is compared only when both the text and the class have one, so a bare class
        // name is enough.
        if (!cls || (!assembly.empty() && !cls->AssemblyName().empty() && assembly != cls->AssemblyName())) {
            Fail("\"$type\" names the unknown class '" + std::string(all) + "'");
            return nullptr;
        }
        // Callers rely on this check: the text may choose only a class that fits the declared
        // member. Each null return has already recorded its error.
        if (!cls->IsA(declared)) {
            Fail("\"$type\" names '" + std::string(all) + "', which is not a " + declared.FullName());
            return nullptr;
        }
        return cls;
    }

    bool ReadObject(const TypeInfo& type, void* obj, const JsonValue& j, int depth) {
        if (j.type != JsonType::Object) return Expected("an object", j);
        if (m_settings.typeNames) {
            if (const JsonValue* typeName = j.Find(kTypeMember)) {
                const TypeInfo* cls = ResolveTypeName(*typeName, type);
                if (!cls) return false;
                // An object held by value has a fixed class and size, so even a derived class is
                // refused here.
                if (cls != &type) {
                    return Fail("\"$type\" names '" + cls->FullName() + "', but the member holds a " +
                                type.FullName() + " by value");
                }
            }
        }
        // An object adds one level, and ReadFields checks the new depth against the limit.
        return ReadFields(type, obj, j, depth + 1);
    }

    bool ReadPointer(const FieldType& type, void* value, const JsonValue& j, int depth) {
        if (j.IsNull()) {
            if (value) type.Reset(value, nullptr);
            return true;
        }
        if (j.type != JsonType::Object) return Expected("an object or null", j);
        const TypeInfo& declared = *type.ObjectType();
        const TypeInfo* named = nullptr;
        if (m_settings.typeNames) {
            if (const JsonValue* typeName = j.Find(kTypeMember)) {
                named = ResolveTypeName(*typeName, declared);
                if (!named) return false;
            }
        }
        // An existing pointee is filled in place unless the text names another class for it.
        if (value && type.GetPointee(value)) {
            // Filling in place keeps the object's address and any member the text does not
            // mention. Without a "$type" an existing derived object keeps its class. If its
            // run-time class is not registered, a new object replaces it below.
            const TypeInfo* existing = type.PointeeType(value);
            if (existing && (!named || named == existing)) {
                return ReadFields(*existing, type.GetDynamicPointee(value), j, depth + 1);
            }
        }
        const TypeInfo& cls = named ? *named : declared;
        // This applies to check-only reads too. They have no existing object to fill, so an
        // abstract declared class needs a "$type" there even where a real read could have filled
        // the current pointee.
        if (!cls.CanCreate()) {
            return Fail("cannot create an object of class " + cls.FullName() +
                        " (abstract or without a default constructor); the text must name its class with \"$type\"");
        }
        if (!value) return ReadFields(cls, nullptr, j, depth + 1);

        void* obj = cls.Create();
        // A base part may lie at another address than the whole object, so the pointer is
        // converted before the member takes it. `obj` itself is kept for reading fields and for
        // Destroy, which both need the full class.
        void* asDeclared = obj ? cls.Upcast(obj, declared) : nullptr;
        if (!asDeclared) {
            if (obj) cls.Destroy(obj);
            return Fail("cannot hold a " + cls.FullName() + " as a " + declared.FullName());
        }
        // The object is filled before it is handed over, so a failed read destroys only the new
        // one and leaves the member's old pointee alone.
        if (!ReadFields(cls, obj, j, depth + 1)) {
            cls.Destroy(obj);
            return false;
        }
        // From here the member owns the object, so no later path may call Destroy on it.
        type.Reset(value, asDeclared);
        if (type.PointeeType(value) != &cls) {
            // Only a declared class without virtual functions loses track of the derived class it holds.
            return Fail("a member of class " + declared.FullName() + " cannot hold the derived class " + cls.FullName());
        }
        return true;
    }

    bool ReadCustom(const FieldType& type, void* value, const JsonValue& j, int depth) {
        const StorageValueType* storage = AsStorageType(type);
        if (!storage) return true;  // not saved data (object references): whatever the text holds is ignored
        switch (storage->ValueKind()) {
            case StorageValueKind::Reactive: {
                if (j.type != JsonType::Object) return Expected("an object with \"Value\"", j);
                const JsonValue* current = j.Find(kReactiveValue);
                // An object without "Value" is accepted and leaves the property as it is, in line
                // with missing fields elsewhere.
                if (!current) return true;
                Push(kReactiveValue);
                bool ok = false;
                if (value) {
                    // Update keeps the property object and its subscribers; it reports fill's result.
                    ok = storage->Update(value,
                                         [&](void* inner) { return ReadValue(*storage->Inner(), inner, *current, depth + 1); });
                } else {
                    ok = ReadValue(*storage->Inner(), nullptr, *current, depth + 1);
                }
                Pop();
                return ok;
            }
            case StorageValueKind::Nullable:
                if (j.IsNull()) {
                    if (value) storage->Clear(value);
                    return true;
                }
                // Emplace supplies the storage that the inner read fills, so it has to run first.
                // The depth is unchanged because a nullable adds no bracket to the text.
                return ReadValue(*storage->Inner(), value ? storage->Emplace(value) : nullptr, j, depth);
            case StorageValueKind::DateTime: {
                if (j.type != JsonType::String) return Expected("a date-time text", j);
                const auto parsed = framework::DateTime::Parse(j.string);
                if (!parsed) return Fail("'" + std::string(j.string) + "' is not a date-time");
                // Assigned only after parsing succeeded, so text that is not a date-time leaves
                // the old value in place.
                if (value) *static_cast<framework::DateTime*>(value) = *parsed;
                return true;
            }
            case StorageValueKind::TimeSpan: {
                if (j.type != JsonType::String) return Expected("a time-span text", j);
                const auto parsed = framework::TimeSpan::Parse(j.string);
                if (!parsed) return Fail("'" + std::string(j.string) + "' is not a time span");
                if (value) *static_cast<framework::TimeSpan*>(value) = *parsed;
                return true;
            }
            case StorageValueKind::Dictionary: {
                if (j.IsNull()) {
                    if (value) storage->Clear(value);
                    return true;
                }
                if (j.type != JsonType::Object) return Expected("an object", j);
                if (depth + 1 > RecordJson::kMaxDepth) return Fail(NestingMessage());
                // Clearing first makes the dictionary match the text exactly, so old keys missing
                // from it disappear. This differs from ReadFields, where absent members keep their
                // values.
                if (value) storage->Clear(value);
                for (std::size_t i = 0; i < j.Size(); ++i) {
                    PushKey(j.keys[i]);
                    // Insert returns the slot for this key, which is then filled in place. If
                    // reading the value fails, the new key remains in the dictionary.
                    const bool ok = ReadValue(*storage->Inner(), value ? storage->Insert(value, j.keys[i]) : nullptr,
                                              j.items[i], depth + 1);
                    Pop();
                    if (!ok) return false;
                }
                return true;
            }
            case StorageValueKind::Set: {
                if (j.IsNull()) {
                    if (value) storage->Clear(value);
                    return true;
                }
                if (j.type != JsonType::Array) return Expected("an array", j);
                if (depth + 1 > RecordJson::kMaxDepth) return Fail(NestingMessage());
                if (value) storage->Clear(value);
                for (std::size_t i = 0; i < j.Size(); ++i) {
                    PushIndex(i);
                    const JsonValue& entry = j.items[i];
                    // Entries are filled through a callback instead of a returned slot, because an
                    // entry's place in a set depends on its finished value.
                    const bool ok = value ? storage->Add(value, [&](void* inner) {
                        return ReadValue(*storage->Inner(), inner, entry, depth + 1);
                    })
                                          : ReadValue(*storage->Inner(), nullptr, entry, depth + 1);
                    Pop();
                    if (!ok) return false;
                }
                return true;
            }
        }
        return Fail("a member of an unknown kind");
    }

    const JsonReadSettings& m_settings;
    JsonReadError* m_error;
    // The way from the root to the value being read. Each push needs its pop on success and
    // failure alike, or later errors would show a wrong path.
    std::vector<Segment> m_path;
};

// Covers syntax errors, which belong to no member, so the path is cleared and the parser's own
// message is used. `error` is left untouched on success.
bool Parse(std::string_view text, detail::JsonDocument& document, JsonReadError* error) {
    std::string message;
    if (document.Parse(text, message)) return true;
    if (error) {
        error->path.clear();
        error->message = std::move(message);
    }
    return false;
}

}  // namespace

std::string RecordJson::Write(const TypeInfo& type, const void* obj, const JsonWriteSettings& settings) {
    Writer writer(settings);
    writer.WriteRoot(type, obj);
    return writer.Take();
}

// Starts at the value itself rather than at an object, so a pointer passed here can carry a
// "$type", which Write never adds to its root.
std::string RecordJson::WriteValue(const FieldType& type, const void* value, const JsonWriteSettings& settings) {
    Writer writer(settings);
    writer.WriteValue(type, value, 0);
    return writer.Take();
}

bool RecordJson::Read(std::string_view text, const TypeInfo& type, void* obj, JsonReadError* error,
                      const JsonReadSettings& settings) {
    // Declared before the reader so that it is destroyed after it: the values and keys the reader
    // uses belong to the document.
    detail::JsonDocument document;
    if (!Parse(text, document, error)) return false;
    Reader reader(settings, error);
    // ReadFields does not look at the kind of its input, so a root that is an array or a number
    // must be refused here.
    if (document.Root().type != JsonType::Object) {
        return reader.Fail("expected an object, found " + Found(document.Root()));
    }
    // The root object is level 1. On failure `obj` may already hold some of the new values, so a
    // caller that needs all or nothing should read into a fresh object.
    return reader.ReadFields(type, obj, document.Root(), 1);
}

bool RecordJson::ReadValue(std::string_view text, const FieldType& type, void* value, JsonReadError* error,
                           const JsonReadSettings& settings) {
    detail::JsonDocument document;
    if (!Parse(text, document, error)) return false;
    Reader reader(settings, error);
    // Starts at level 0 because the containers add their own level; an object at the root thus
    // counts as level 1, just as in Read.
    return reader.ReadValue(type, value, document.Root(), 0);
}

bool RecordJson::CheckValue(std::string_view text, const FieldType& type, JsonReadError* error,
                            const JsonReadSettings& settings) {
    detail::JsonDocument document;
    if (!Parse(text, document, error)) return false;
    Reader reader(settings, error);
    // The null value makes this a dry run: the same checks as ReadValue, with no object created or
    // changed.
    return reader.ReadValue(type, nullptr, document.Root(), 0);
}

}  // namespace Korvo::Storage
