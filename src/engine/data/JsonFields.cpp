/*
 * Moves described objects between C++ memory and JSON, driven by TypeInfo and FieldType instead of
 * per-class code. Reading goes from ReadObject through ReadFields to ReadValue, which switches on
 * the field's kind and recurses for lists, nested objects and pointers. A bad value becomes a
 * problem in the ReadContext at its path, while the members beside it are still read; a read
 * succeeded if that problem list did not grow. Writing mirrors this with WriteFields and
 * WriteValueAt, where a JSON null result means there is nothing to store. ParseJsonFile turns a
 * file into the JSON to read.
 */
#include "engine/data/JsonFields.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/FieldType.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::data {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Tells a pointer member's reader which class to create; the unknown-member check in ReadFields
// passes over it.
constexpr std::string_view kTypeMember = "$type";

// Extends a member path: "m_items[2]" and "m_name" give "m_items[2].m_name", while an empty path
// gives just "m_name", so members of the root carry no leading dot.
std::string Join(const std::string& path, std::string_view member) {
    if (path.empty()) return std::string(member);
    std::string out = path;
    out += '.';
    out += member;
    return out;
}

// Includes the article so the result slots into "expected ..., found ..."; the default covers the
// library's binary and discarded values, which JSON text does not produce.
std::string Found(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a floating-point number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

// A short form of a JSON value for messages.
std::string Shown(const json& j) {
    std::string text = j.dump();
    constexpr std::size_t kMax = 60;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// The result is false in every case, so a reader can report the mismatch and fail in one return
// statement. It stores nothing, so call it before changing the member, or "kept the default" would
// be untrue.
bool WrongType(ReadContext& ctx, const std::string& path, const std::string& expected, const json& j) {
    ctx.Problem(path, "expected " + expected + ", found " + Found(j) + "; kept the default");
    return false;
}

// Vec4 and Quat share the default of 4, so this is meaningful for the vector kinds alone.
int ComponentCount(FieldKind kind) {
    switch (kind) {
        case FieldKind::Vec2: return 2;
        case FieldKind::Vec3: return 3;
        default: return 4;
    }
}

// Copies by component name, so `c` holds x, y, z, w in that order whatever the memory layout of
// the glm type. Entries past the kind's component count stay as the caller set them.
void LoadComponents(FieldKind kind, const void* value, float* c) {
    switch (kind) {
        case FieldKind::Vec2: {
            const auto& v = *static_cast<const glm::vec2*>(value);
            c[0] = v.x, c[1] = v.y;
            break;
        }
        case FieldKind::Vec3: {
            const auto& v = *static_cast<const glm::vec3*>(value);
            c[0] = v.x, c[1] = v.y, c[2] = v.z;
            break;
        }
        case FieldKind::Vec4: {
            const auto& v = *static_cast<const glm::vec4*>(value);
            c[0] = v.x, c[1] = v.y, c[2] = v.z, c[3] = v.w;
            break;
        }
        case FieldKind::Quat: {
            const auto& q = *static_cast<const glm::quat*>(value);
            c[0] = q.x, c[1] = q.y, c[2] = q.z, c[3] = q.w;
            break;
        }
        default: break;
    }
}

void StoreComponents(FieldKind kind, void* value, const float* c) {
    switch (kind) {
        case FieldKind::Vec2: *static_cast<glm::vec2*>(value) = glm::vec2(c[0], c[1]); break;
        case FieldKind::Vec3: *static_cast<glm::vec3*>(value) = glm::vec3(c[0], c[1], c[2]); break;
        case FieldKind::Vec4: *static_cast<glm::vec4*>(value) = glm::vec4(c[0], c[1], c[2], c[3]); break;
        // Assigned by name because glm's four-float quaternion constructor takes w first by
        // default, while `c` keeps it last.
        case FieldKind::Quat: {
            auto& q = *static_cast<glm::quat*>(value);
            q.x = c[0], q.y = c[1], q.z = c[2], q.w = c[3];
            break;
        }
        default: break;
    }
}

// A JSON number as a float component; false when it is not a number or does not fit a float.
bool ToFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Tested before the cast because converting a double beyond float's range is undefined: 1e39
    // is refused here, and `out` stays untouched.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" into 0..1 channels (alpha 1 when absent).
bool ParseHexColor(std::string_view text, float* c) {
    // A length of 7 or 9 leaves an even number of characters after '#', so text[i + 1] in the loop
    // is in range.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    c[3] = 1.0f;
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. The
        // longer form also reaches channel 3 and replaces the alpha set above.
        c[channel] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return true;
}

// Works on a local copy and stores it at the very end, so one bad component leaves the whole
// member as it was, even if other axes had parsed.
bool ReadVector(const FieldType& type, void* value, const json& j, ReadContext& ctx, const std::string& path) {
    const FieldKind kind = type.Kind();
    const int n = ComponentCount(kind);
    static constexpr const char* kAxes[] = {"x", "y", "z", "w"};
    float c[4] = {0, 0, 0, 0};
    // Starting from the current value lets an object give just some axes: {"y": 5} read into (1,
    // 2, 3) yields (1, 5, 3).
    LoadComponents(kind, value, c);

    // Used by the wrong-type message of the last branch; for a Vec2 it reads "an array of 2
    // numbers or an object of x, y".
    std::string expected = "an array of " + std::to_string(n) + " numbers or an object of";
    for (int i = 0; i < n; ++i) expected += std::string(i ? ", " : " ") + kAxes[i];
    if (kind == FieldKind::Vec4) expected += ", or a colour \"#RRGGBB\" / \"#RRGGBBAA\"";

    if (j.is_array()) {
        if (static_cast<int>(j.size()) != n) {
            ctx.Problem(path, "expected " + std::to_string(n) + " numbers, found " + std::to_string(j.size()) +
                                  "; kept the default");
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (!ToFloat(j[static_cast<std::size_t>(i)], c[i])) {
                ctx.Problem(path + "[" + std::to_string(i) + "]",
                            "expected a number that fits a float, found " + Shown(j[static_cast<std::size_t>(i)]) +
                                "; kept the default");
                return false;
            }
        }
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            int axis = -1;
            for (int i = 0; i < n; ++i) {
                if (it.key() == kAxes[i]) axis = i;
            }
            // Axes beyond the vector's size count as unknown too, so "z" on a Vec2 is reported in
            // strict mode and silently skipped otherwise; the known axes are still stored.
            if (axis < 0) {
                if (ctx.strict) ctx.Problem(Join(path, it.key()), "unknown member; ignored");
                continue;
            }
            if (!ToFloat(*it, c[axis])) {
                ctx.Problem(Join(path, it.key()),
                            "expected a number that fits a float, found " + Shown(*it) + "; kept the default");
                return false;
            }
        }
    } else if (j.is_string() && kind == FieldKind::Vec4) {
        const auto& text = j.get_ref<const std::string&>();
        // A colour replaces all four components, unlike an object: "#FF8000" gives about (1,
        // 0.502, 0, 1), so a previous alpha is not kept.
        if (!ParseHexColor(text, c)) {
            ctx.Problem(path, "\"" + text + "\" is not a colour of the form #RRGGBB or #RRGGBBAA; kept the default");
            return false;
        }
    } else {
        return WrongType(ctx, path, expected, j);
    }
    StoreComponents(kind, value, c);
    return true;
}

std::string IntegerKindText(const FieldType& type) {
    return std::string(type.IsSigned() ? "a signed " : "an unsigned ") + std::to_string(type.ByteSize() * 8) +
           "-bit " + (type.Kind() == FieldKind::Enum ? "enum" : "integer");
}

// `j` is an integral JSON number; stores it when it fits the member's width and signedness.
bool ReadInteger(const FieldType& type, void* value, const json& j, ReadContext& ctx, const std::string& path) {
    // The limits follow the member's byte size: one byte gives unsignedMax 255, signedMax 127 and
    // signedMin -128. Eight bytes take numeric_limits instead, because shifting a 64-bit one by 64
    // places is undefined.
    const std::size_t bits = type.ByteSize() * 8;
    const bool wide = bits >= 64;
    const std::uint64_t unsignedMax = wide ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t{1} << bits) - 1;
    const std::int64_t signedMax =
        wide ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>((std::uint64_t{1} << (bits - 1)) - 1);
    const std::int64_t signedMin = wide ? std::numeric_limits<std::int64_t>::min() : -signedMax - 1;

    bool fits = false;
    std::int64_t stored = 0;
    // The JSON parser keeps non-negative integers as unsigned, so this branch also sees values
    // above the int64 maximum, which must be compared as unsigned.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        fits = type.IsSigned() ? u <= static_cast<std::uint64_t>(signedMax) : u <= unsignedMax;
        // SetInt64 takes a signed value, so a large unsigned one travels as the int64 with the
        // same bits: 18446744073709551615 is passed as -1. WriteValueAt casts the other way.
        stored = static_cast<std::int64_t>(u);
    } else {
        const auto s = j.get<std::int64_t>();
        fits = type.IsSigned() ? (s >= signedMin && s <= signedMax) : s >= 0;
        stored = s;
    }
    if (!fits) {
        const std::string range = type.IsSigned() ? std::to_string(signedMin) + ".." + std::to_string(signedMax)
                                                  : "0.." + std::to_string(unsignedMax);
        ctx.Problem(path, "value " + j.dump() + " is out of range for " + IntegerKindText(type) + " (" + range +
                              "); kept the default");
        return false;
    }
    type.SetInt64(value, stored);
    return true;
}

bool ReadEnum(const FieldType& type, void* value, const json& j, ReadContext& ctx, const std::string& path) {
    const auto names = type.EnumNames();
    // A number is checked against the width of the enum alone, so a value that has no name is
    // accepted.
    if (j.is_number_integer()) return ReadInteger(type, value, j, ctx, path);
    if (j.is_string() && !names.empty()) {
        const auto& text = j.get_ref<const std::string&>();
        // The match is exact, including case, and the first entry wins if two share a name.
        for (const EnumName& n : names) {
            if (n.name == text) {
                type.SetInt64(value, n.value);
                return true;
            }
        }
        std::string known;
        for (const EnumName& n : names) known += (known.empty() ? "" : ", ") + std::string(n.name);
        ctx.Problem(path, "\"" + text + "\" is not a name of this enum (" + known + "); kept the default");
        return false;
    }
    return WrongType(ctx, path, names.empty() ? "an integer" : "an integer or an enum name", j);
}

// For objects whose class is already fixed: a nested Object field or the root given to ReadObject.
// A mismatch is reported even outside strict mode, but the fields are read as `type` either way.
void CheckOwnTypeMember(const TypeInfo& type, const json& member, ReadContext& ctx, const std::string& path) {
    if (member.is_string()) {
        std::string_view text = member.get_ref<const std::string&>();
        // The assembly part is not compared: "A.B, Game" is cut at the comma to "A.B", and text
        // without a comma stays whole because find returns npos.
        text = text.substr(0, text.find(','));
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        if (text == type.FullName()) return;
    }
    ctx.Problem(Join(path, kTypeMember),
                "names " + Shown(member) + " but the object being read is of class " + type.FullName() + "; ignored");
}

// `obj` must point at a `type`, since the field addresses start from it, and `j` must be a JSON
// object. Pass typeMemberRead as true when "$type" has already been used to choose the class.
void ReadFields(const TypeInfo& type, void* obj, const json& j, ReadContext& ctx, const std::string& path,
                bool typeMemberRead) {
    // Walks the described fields, not the JSON members, so values are set in Fields() order, bases
    // first, whatever the order of the text.
    for (const FieldInfo& field : type.Fields()) {
        const auto it = j.find(field.Name());
        // An absent member is no problem; the field keeps the value it has.
        if (it == j.end()) continue;
        ReadValue(field.Type(), field.Address(obj), *it, ctx, Join(path, field.Name()));
    }
    // A second pass over the JSON finds what the first could not: members that match no described
    // field. The json type sorts its keys, so they are reported alphabetically and not in file
    // order.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == kTypeMember) {
            if (!typeMemberRead) CheckOwnTypeMember(type, *it, ctx, path);
            continue;
        }
        if (ctx.strict && !type.FindField(it.key())) ctx.Problem(Join(path, it.key()), "unknown member; ignored");
    }
}

// The class a pointer member's JSON asks for; null after recording a problem.
const TypeInfo* PointeeClass(const TypeInfo& declared, const json& j, ReadContext& ctx, const std::string& path) {
    const auto it = j.find(kTypeMember);
    // Without "$type" the declared class itself is meant, which is also how WriteValueAt stores a
    // pointee of exactly that class.
    if (it == j.end()) {
        if (declared.CanCreate()) return &declared;
        ctx.Problem(path, declared.FullName() + " cannot be created (abstract or without a default constructor) and "
                                                "no \"$type\" names a class; left empty");
        return nullptr;
    }
    if (!it->is_string()) {
        ctx.Problem(Join(path, kTypeMember), "expected a class name, found " + Found(*it) + "; left empty");
        return nullptr;
    }
    // "Full.Name" or "Full.Name, Assembly": the registry is keyed by the full name alone.
    std::string_view text = it->get_ref<const std::string&>();
    std::string_view name = text.substr(0, text.find(','));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // A described class registers on its first TypeOf call, so one whose TypeOf has not run yet is
    // reported here as not registered.
    const TypeInfo* cls = TypeRegistry::Instance().Find(name);
    if (!cls) {
        ctx.Problem(Join(path, kTypeMember), "\"" + std::string(text) + "\" is not a registered class; left empty");
        return nullptr;
    }
    // Keeps stored text from putting an unrelated registered class into the member; a class counts
    // as derived from itself.
    if (!cls->IsA(declared)) {
        ctx.Problem(Join(path, kTypeMember),
                    cls->FullName() + " does not derive from " + declared.FullName() + "; left empty");
        return nullptr;
    }
    if (!cls->CanCreate()) {
        ctx.Problem(Join(path, kTypeMember),
                    cls->FullName() + " cannot be created (abstract or without a default constructor); left empty");
        return nullptr;
    }
    return cls;
}

// JSON null empties the member and an object replaces its pointee. Failures differ: JSON of
// another type keeps the old pointee, while a class that cannot be resolved or created leaves the
// member null.
bool ReadPointer(const FieldType& type, void* value, const json& j, ReadContext& ctx, const std::string& path) {
    if (j.is_null()) {
        type.Reset(value, nullptr);
        return true;
    }
    if (!j.is_object()) return WrongType(ctx, path, "an object or null", j);
    const TypeInfo& declared = *type.ObjectType();
    const TypeInfo* cls = PointeeClass(declared, j, ctx, path);
    if (!cls) {
        type.Reset(value, nullptr);
        return false;
    }
    void* obj = cls->Create();
    void* asDeclared = obj ? cls->Upcast(obj, declared) : nullptr;
    if (!asDeclared) {
        // The member has not taken the object over yet, so it must be deleted here, and through
        // the class that created it.
        if (obj) cls->Destroy(obj);
        ctx.Problem(path, "could not create a " + cls->FullName() + " as a " + declared.FullName() + "; left empty");
        type.Reset(value, nullptr);
        return false;
    }
    // A new object replaces the old pointee; its members start from the class's own defaults.
    type.Reset(value, asDeclared);
    // Passes `obj` and not asDeclared, because the field addresses of `cls` start from a pointer
    // to `cls`, and the two pointers can differ when the declared base is not at its start.
    ReadFields(*cls, obj, j, ctx, path, true);
    return true;
}

// References to tracked objects are handled here with the caller's resolveObject; other custom
// types go to the caller's readCustom.
bool ReadCustom(const FieldType& type, void* value, const json& j, ReadContext& ctx, const std::string& path) {
    if (const auto* ref = dynamic_cast<const ObjectRefFieldType*>(&type)) {
        if (j.is_null()) {
            ref->SetTarget(value, nullptr);
            return true;
        }
        // With no resolver set, any reference other than null ends up as unresolved.
        TrackedObject* target = ctx.resolveObject ? ctx.resolveObject(j) : nullptr;
        if (!target) {
            ctx.Problem(path, "unresolved object reference " + Shown(j) + "; left as it was");
            return false;
        }
        if (!ref->SetTarget(value, target)) {
            ctx.Problem(path, "the object referenced by " + Shown(j) + " is not of the member's class; left as it was");
            return false;
        }
        return true;
    }
    // Returning true means the reader took care of the member. A failure it met then counts only
    // if it added a problem to `ctx`; returning false leads to the "no reader" problem below.
    if (ctx.readCustom && ctx.readCustom(type, value, j, path, ctx)) return true;
    ctx.Problem(path, "no reader for this member's type; kept the default");
    return false;
}

// ReadValue ignores this result and compares problem counts, so a new failing branch must record a
// problem or the read will pass as successful.
bool ReadValueImpl(const FieldType& type, void* value, const json& j, ReadContext& ctx, const std::string& path) {
    switch (type.Kind()) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return WrongType(ctx, path, "a boolean", j);
            type.SetBool(value, j.get<bool>());
            return true;
        case FieldKind::Int:
            // True for signed and unsigned integers alike. A number written as 3.0 is a
            // floating-point value to the parser and is refused, not rounded.
            if (!j.is_number_integer()) return WrongType(ctx, path, "an integer", j);
            return ReadInteger(type, value, j, ctx, path);
        case FieldKind::Float: {
            if (!j.is_number()) return WrongType(ctx, path, "a number", j);
            const double d = j.get<double>();
            // The FLT_MAX limit applies to 4-byte members alone: 1e39 is refused for a float but
            // stored in a double.
            if (!std::isfinite(d) || (type.ByteSize() == 4 && std::fabs(d) > static_cast<double>(FLT_MAX))) {
                ctx.Problem(path, "value " + j.dump() + " does not fit a " + std::to_string(type.ByteSize() * 8) +
                                      "-bit float; kept the default");
                return false;
            }
            type.SetDouble(value, d);
            return true;
        }
        case FieldKind::String:
            if (!j.is_string()) return WrongType(ctx, path, "a string", j);
            type.SetString(value, j.get_ref<const std::string&>());
            return true;
        case FieldKind::Enum: return ReadEnum(type, value, j, ctx, path);
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4:
        case FieldKind::Quat: return ReadVector(type, value, j, ctx, path);
        case FieldKind::List: {
            if (!j.is_array()) return WrongType(ctx, path, "an array", j);
            const FieldType* element = type.Element();
            // The list takes the array's length before its elements are read, so old elements past
            // the end go. An element that fails to read keeps its slot, and later ones keep their
            // index.
            type.Resize(value, j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                ReadValue(*element, type.At(value, i), j[i], ctx, path + "[" + std::to_string(i) + "]");
            }
            return true;
        }
        case FieldKind::Object:
            if (!j.is_object()) return WrongType(ctx, path, "an object", j);
            // Reads into the existing nested object, so members absent from the JSON keep their
            // values; a pointee, in contrast, is created anew.
            ReadFields(*type.ObjectType(), value, j, ctx, path, false);
            return true;
        case FieldKind::Pointer: return ReadPointer(type, value, j, ctx, path);
        case FieldKind::Custom: return ReadCustom(type, value, j, ctx, path);
    }
    return false;
}

// ---- Writing ----

// The double whose shortest text is the float's shortest text, so 0.1f is written as 0.1.
double ShortestFloat(float f) {
    // Widening 0.1f directly gives 0.10000000149011612. Printing the float gives "0.1", and
    // parsing that as a double gives the value whose JSON text is 0.1 again. 32 characters are
    // ample for a float's shortest text.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    double d = static_cast<double>(f);
    std::from_chars(buffer, end, d);
    return d;
}

// Declared ahead because WriteFields and WriteValueAt call each other to descend into nested
// objects.
ojson WriteValueAt(const FieldType& type, const void* value, const WriteContext& ctx, const std::string& path);

ojson WriteFields(const TypeInfo& type, const void* obj, const WriteContext& ctx, const std::string& path) {
    ojson out = ojson::object();
    // Two passes put all fields before all properties, each group in Fields() order; ordered_json
    // keeps that insertion order in the output.
    for (const bool properties : {false, true}) {
        for (const FieldInfo& field : type.Fields()) {
            if (field.IsProperty() != properties) continue;
            ojson v = WriteValueAt(field.Type(), field.Address(obj), ctx, Join(path, field.Name()));
            // Null comes back for an empty pointer or reference and for a value that could not be
            // written. Leaving the member out means a later read keeps that member's default.
            if (!v.is_null()) out[field.Name()] = std::move(v);
        }
    }
    return out;
}

std::string Where(const std::string& path) { return path.empty() ? std::string("a value") : "'" + path + "'"; }

ojson WriteValueAt(const FieldType& type, const void* value, const WriteContext& ctx, const std::string& path) {
    switch (type.Kind()) {
        case FieldKind::Bool: return type.GetBool(value);
        case FieldKind::Int:
        case FieldKind::Enum: {
            const std::int64_t v = type.GetInt64(value);
            if (type.IsSigned()) return v;
            // Restores the unsigned reading of the bits, so a 64-bit member holding its maximum is
            // written as 18446744073709551615 and not as -1.
            return static_cast<std::uint64_t>(v);
        }
        case FieldKind::Float: {
            const double d = type.GetDouble(value);
            // JSON has no notation for NaN or infinity.
            if (!std::isfinite(d)) {
                log::Warning("JsonFields: " + Where(path) + " is not a finite number; left out.");
                return nullptr;
            }
            return type.ByteSize() == 4 ? ShortestFloat(static_cast<float>(d)) : d;
        }
        case FieldKind::String: return std::string(type.GetString(value));
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4:
        case FieldKind::Quat: {
            float c[4] = {0, 0, 0, 0};
            LoadComponents(type.Kind(), value, c);
            ojson out = ojson::array();
            for (int i = 0; i < ComponentCount(type.Kind()); ++i) {
                if (!std::isfinite(c[i])) {
                    log::Warning("JsonFields: " + Where(path) + " has a component that is not a finite number; left out.");
                    // One bad component drops the whole vector, because ReadVector accepts an
                    // array only with its full count of numbers.
                    return nullptr;
                }
                out.push_back(ShortestFloat(c[i]));
            }
            return out;
        }
        case FieldKind::List: {
            ojson out = ojson::array();
            const FieldType* element = type.Element();
            const std::size_t n = type.Size(value);
            // Null elements stay, so indices keep their meaning.
            for (std::size_t i = 0; i < n; ++i) {
                out.push_back(WriteValueAt(*element, type.At(value, i), ctx, path + "[" + std::to_string(i) + "]"));
            }
            return out;
        }
        case FieldKind::Object: return WriteFields(*type.ObjectType(), value, ctx, path);
        case FieldKind::Pointer: {
            const void* pointee = type.GetPointee(value);
            if (!pointee) return nullptr;
            const TypeInfo& declared = *type.ObjectType();
            const TypeInfo* dynamic = type.PointeeType(value);
            // Without metadata for the real class, just the declared class's part can be written.
            // No "$type" is stored, so reading it back creates the declared class.
            if (!dynamic) {
                log::Error("JsonFields: the object at " + Where(path) + " is of a class that is not registered; wrote it as a " +
                           declared.FullName() + ".");
                return WriteFields(declared, pointee, ctx, path);
            }
            if (dynamic == &declared) return WriteFields(declared, pointee, ctx, path);
            // Inserted first so that "$type" leads the object, followed by the fields in their
            // written order.
            ojson out = ojson::object();
            out[std::string(kTypeMember)] = dynamic->QualifiedName();
            // GetDynamicPointee is needed here because the field addresses of `dynamic` start from
            // a pointer to that class, not to the declared base.
            ojson fields = WriteFields(*dynamic, type.GetDynamicPointee(value), ctx, path);
            for (auto& member : fields.items()) out[member.key()] = std::move(member.value());
            return out;
        }
        case FieldKind::Custom: {
            if (const auto* ref = dynamic_cast<const ObjectRefFieldType*>(&type)) {
                const TrackedObject* target = ref->GetTarget(value);
                if (!target) return nullptr;
                if (!ctx.writeObjectRef) {
                    log::Warning("JsonFields: no writer for the object reference at " + Where(path) + "; left out.");
                    return nullptr;
                }
                return ctx.writeObjectRef(target);
            }
            ojson out;
            // `out` is used only if the writer returns true; false falls through to the warning,
            // and whatever it put there is dropped.
            if (ctx.writeCustom && ctx.writeCustom(type, value, out)) return out;
            log::Warning("JsonFields: no writer for the type of " + Where(path) + "; left out.");
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

// The readers above report through here, and the count this raises decides what ReadObject and
// ReadValue return.
void ReadContext::Problem(const std::string& path, const std::string& message) { problems.Add(path, message); }

bool ReadObject(const TypeInfo& type, void* obj, const json& j, ReadContext& ctx, const std::string& path) {
    // Taken at the start so that problems left in `ctx` by earlier reads do not count against this
    // one.
    const std::size_t before = ctx.problems.Count();
    if (!j.is_object()) return WrongType(ctx, path, "an object", j);
    try {
        ReadFields(type, obj, j, ctx, path, false);
    } catch (const std::exception& e) {
        // Only a resolver or custom reader can throw here; the rest of the object keeps its defaults.
        ctx.Problem(path, std::string("reading stopped: ") + e.what());
    }
    return ctx.problems.Count() == before;
}

// False if this value or anything nested in it added a problem, though the parts without problems
// have been stored all the same.
bool ReadValue(const FieldType& type, void* value, const json& j, ReadContext& ctx, const std::string& path) {
    const std::size_t before = ctx.problems.Count();
    // Nested values come through here too, so an exception stops just the innermost value being
    // read: if a custom reader throws at m_items[2], the problem carries that path and m_items[3]
    // is still read.
    try {
        ReadValueImpl(type, value, j, ctx, path);
    } catch (const std::exception& e) {
        ctx.Problem(path, std::string("reading stopped: ") + e.what());
    }
    return ctx.problems.Count() == before;
}

ojson WriteObject(const TypeInfo& type, const void* obj, const WriteContext& ctx) { return WriteFields(type, obj, ctx, ""); }

// Starts with an empty path, so a warning about the value itself calls it "a value", while one
// inside it gives the path relative to it.
ojson WriteValue(const FieldType& type, const void* value, const WriteContext& ctx) {
    return WriteValueAt(type, value, ctx, "");
}

// Allocates a root even without content, holding JSON null.
JsonDocument::JsonDocument() : m_root(std::make_unique<json>()) {}
JsonDocument::JsonDocument(json root) : m_root(std::make_unique<json>(std::move(root))) {}
// Defaulted here, where json is a complete type, because unique_ptr needs that to delete the root.
JsonDocument::~JsonDocument() = default;

// A failure returns JSON null, which is also what a file containing just "null" gives. To tell
// them apart, pass `error`: it is cleared on entry and filled on failure. Without it the message
// goes to the log.
json ParseJsonFile(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) {
            *error = message;
        } else {
            log::Error(message);
        }
        return json();
    };
    if (error) error->clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(file.string() + ": cannot open the file");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail(file.string() + ": reading the file failed");
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // what() is "[json.exception.parse_error.N] parse error at line L, column C: ..."; keep from "parse error".
        std::string_view what = e.what();
        const auto start = what.find("] ");
        if (start != std::string_view::npos) what.remove_prefix(start + 2);
        return fail(file.string() + ": " + std::string(what));
    }
}

}  // namespace engine::data
