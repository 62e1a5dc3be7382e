/*
 * Reads and writes the remote-keyed fields of a config through its registered type description.
 * Both directions start with View, which finds the run-time class and the object pointer that
 * field addresses are computed from. Reading writes each keyed field out as plain JSON. Writing
 * picks a parser by field kind, turns the text into a typed RemoteValue and lets StoreValue check
 * it against the field before storing. Refused input is logged and does not stop the remaining
 * fields from being tried.
 */
#include "framework/remote/RemoteConfigExtensions.h"

#include <cstdlib>
#include <typeinfo>
#include <unordered_set>

#include <cxxabi.h>

#include "engine/core/FieldType.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"
#include "framework/storage/RecordJson.h"

namespace Korvo::Core::RemoteConfigs::Extensions {

namespace {

using Attributes::RemoteValue;
using engine::FieldKind;

// Remote values travel as plain JSON: compact, nulls written, no "$type".
constexpr Korvo::Storage::JsonWriteSettings kPlainWrite{false, false, false};
constexpr Korvo::Storage::JsonReadSettings kPlainRead{false};
// The field's own value is kept with full type names, so a refused JSON value can put it back exactly.
constexpr Korvo::Storage::JsonWriteSettings kSnapshotWrite{false, false, true};

// `type` is null when the class is not registered; `name` is filled in either way, so messages can
// use it.
struct ConfigView {
    const engine::TypeInfo* type = nullptr;
    void* object = nullptr;  // the config as a pointer to its run-time class
    std::string name;
};

ConfigView View(const RemoteConfig& config) {
    ConfigView view;
    // RemoteConfig is polymorphic, so typeid gives the derived class, whose fields are the ones
    // wanted, and not the base.
    view.type = engine::TypeRegistry::Instance().Find(typeid(config));
    // dynamic_cast to void* yields the start of the most derived object, which can differ from the
    // address of the RemoteConfig part. The const_cast lets both directions share this view;
    // GetRemappedData, which takes a const config, only reads through it.
    view.object = const_cast<void*>(dynamic_cast<const void*>(&config));
    if (view.type) {
        view.name = view.type->FullName();
    } else {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(config).name(), nullptr, nullptr, &status);
        view.name = status == 0 && demangled ? demangled : typeid(config).name();
        // The demangled text is allocated with malloc, so it is released with free, after the
        // string has copied it. Freeing null is harmless when demangling failed.
        std::free(demangled);
    }
    return view;
}

const char* ValueKindName(RemoteValue::Kind kind) {
    switch (kind) {
        case RemoteValue::Kind::None: return "missing";
        case RemoteValue::Kind::Bool: return "bool";
        case RemoteValue::Kind::Int: return "int";
        case RemoteValue::Kind::Float: return "float";
        case RemoteValue::Kind::Enum: return "enum";
        case RemoteValue::Kind::Json: return "JSON";
    }
    // Reached only by a value outside the listed kinds. With no default label, compilers can warn
    // when a new kind is not handled above.
    return "unknown";
}

const char* FieldKindName(const engine::FieldType& type) {
    switch (type.Kind()) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "integer";
        case FieldKind::Float: return "floating-point";
        case FieldKind::String: return "string";
        case FieldKind::Enum: return "enum";
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4:
        case FieldKind::Quat: return "vector";
        case FieldKind::List: return "list";
        case FieldKind::Object: return "object";
        case FieldKind::Pointer: return "pointer";
        case FieldKind::Custom: return "custom";
    }
    return "unknown";
}

// What a field's parser accepts, for messages.
const char* ParserName(const engine::FieldType& type) {
    switch (type.Kind()) {
        case FieldKind::Bool: return "a bool";
        case FieldKind::Int: return "an int";
        case FieldKind::Float: return "a float";
        case FieldKind::Enum: return "an enum member name";
        default: return "JSON of the field's type";
    }
}

// Tells whether `v` can be stored in the field's width without being cut. One signed byte has a
// limit of 128 and takes -128 to 127; one unsigned byte takes 0 to 255. Widths of 64 bits are
// handled before the shift, since shifting by 64 is undefined; an unsigned one then takes any `v`
// that is not negative.
bool FitsInteger(const engine::FieldType& type, std::int64_t v) {
    const std::size_t bits = type.ByteSize() * 8;
    if (!type.IsSigned()) return v >= 0 && (bits >= 64 || v < (std::int64_t{1} << bits));
    if (bits >= 64) return true;
    const std::int64_t limit = std::int64_t{1} << (bits - 1);
    return v >= -limit && v < limit;
}

}  // namespace

RemoteConfigExtensions::RemappedData RemoteConfigExtensions::GetRemappedData(const RemoteConfig& config) {
    const ConfigView view = View(config);
    if (!view.type) {
        engine::log::Error("RemoteConfigExtensions: GetRemappedData: the config class " + view.name +
                           " is not registered");
        return {};
    }
    RemappedData out;
    std::unordered_set<std::string> keys;
    for (const engine::FieldInfo& field : view.type->Fields()) {
        const std::string& key = field.RemoteKey();
        if (key.empty()) continue;
        // A repeated key drops the pairs gathered so far too, so the caller gets the whole mapping
        // or an empty one. The set only detects repeats; `out` keeps the field order.
        if (!keys.insert(key).second) {
            engine::log::Error(engine::Format("RemoteConfigExtensions: GetRemappedData({0}): two fields have the "
                                              "remote key '{1}'",
                                              view.name, key));
            return {};
        }
        out.emplace_back(key, Korvo::Storage::RecordJson::WriteValue(field.Type(), field.Address(view.object),
                                                                      kPlainWrite));
    }
    return out;
}

void RemoteConfigExtensions::SetJson(RemoteConfig& config, const std::string& key, const std::string& value) {
    const ConfigView view = View(config);
    if (!view.type) {
        engine::log::Error("RemoteConfigExtensions: SetJson: the config class " + view.name + " is not registered");
        return;
    }
    for (const engine::FieldInfo& field : view.type->Fields()) {
        // An empty `key` matches nothing, because fields without a remote key are passed over
        // first. This also means GetRemoteField below does not return null.
        if (field.RemoteKey().empty() || field.RemoteKey() != key) continue;
        const std::unique_ptr<Attributes::RemoteField> parser = GetRemoteField(field);
        Attributes::RemoteValue converted;
        if (!parser->TryParse(value, converted)) {
            engine::log::Warning(engine::Format("RemoteConfigExtensions: SetJson({0}, '{1}'): '{2}' is not {3} for "
                                                "{4}; the field keeps its value",
                                                view.name, key, value, ParserName(field.Type()), field.Name()));
            // The loop goes on after a failure, since another field may share the key and accept
            // the text: "2.5" can suit a float field where an int field refuses it.
            continue;
        }
        StoreValue(field, view.object, converted, view.name);
    }
}

// Picks the parser by the field's kind; null means that the field has no remote key. Kinds without
// a parser of their own, such as strings, vectors, lists and objects, go through JSON.
std::unique_ptr<Attributes::RemoteField> RemoteConfigExtensions::GetRemoteField(const engine::FieldInfo& field) {
    const std::string& key = field.RemoteKey();
    if (key.empty()) return nullptr;
    const engine::FieldType& type = field.Type();
    switch (type.Kind()) {
        case FieldKind::Bool: return std::make_unique<Attributes::RemoteBoolField>(key);
        case FieldKind::Int: return std::make_unique<Attributes::RemoteIntField>(key);
        case FieldKind::Float: return std::make_unique<Attributes::RemoteFloatField>(key);
        case FieldKind::Enum: return std::make_unique<Attributes::RemoteEnumField>(key, type);
        default: return std::make_unique<Attributes::RemoteJSONField>(key, type);
    }
}

// Returns true only when the value was stored. `object` must point to the run-time class, as View
// supplies it, because the field's address is computed from it. A `break` in the switch means that
// value and field do not match and leads to the shared warning at the end; a Float value for an
// Int field ends there and is not converted.
bool RemoteConfigExtensions::StoreValue(const engine::FieldInfo& field, void* object, const RemoteValue& value,
                                        std::string_view configName) {
    const engine::FieldType& type = field.Type();
    void* member = field.Address(object);
    switch (value.GetKind()) {
        case RemoteValue::Kind::Bool:
            if (type.Kind() != FieldKind::Bool) break;
            type.SetBool(member, value.AsBool());
            return true;
        case RemoteValue::Kind::Int:
            if (type.Kind() != FieldKind::Int) break;
            // Checked before the store because the field may be narrower than the parsed number:
            // 300 is refused for a one-byte field.
            if (!FitsInteger(type, value.AsInt())) {
                engine::log::Warning(engine::Format("RemoteConfigExtensions: {0}: {1} is out of the range of {2}; "
                                                    "refused",
                                                    configName, value.AsInt(), field.Name()));
                return false;
            }
            type.SetInt64(member, value.AsInt());
            return true;
        case RemoteValue::Kind::Float:
            if (type.Kind() != FieldKind::Float) break;
            type.SetDouble(member, value.AsFloat());
            return true;
        case RemoteValue::Kind::Enum:
            // The type descriptions are compared by address, so a value made for a different enum
            // is refused although both are enums.
            if (type.Kind() != FieldKind::Enum || value.Type() != &type) break;
            type.SetInt64(member, value.AsEnum());
            return true;
        case RemoteValue::Kind::Json: {
            if (value.Type() != &type) break;
            // Taken before the read, because ReadValue works directly on the member and a failed
            // read may already have changed part of it.
            const std::string snapshot = Korvo::Storage::RecordJson::WriteValue(type, member, kSnapshotWrite);
            Korvo::Storage::JsonReadError error;
            if (Korvo::Storage::RecordJson::ReadValue(value.AsJson(), type, member, &error, kPlainRead)) return true;
            // This read uses the default settings and not kPlainRead, because the snapshot carries
            // type names that plain remote values do not.
            Korvo::Storage::RecordJson::ReadValue(snapshot, type, member);
            engine::log::Warning(engine::Format("RemoteConfigExtensions: {0}: the JSON value does not read into {1} "
                                                "({2}); refused",
                                                configName, field.Name(), error.message));
            return false;
        }
        case RemoteValue::Kind::None: break;
    }
    engine::log::Warning(engine::Format("RemoteConfigExtensions: {0}: a {1} value does not fit {2}, a {3} field; "
                                        "refused",
                                        configName, ValueKindName(value.GetKind()), field.Name(),
                                        FieldKindName(type)));
    return false;
}

}  // namespace Korvo::Core::RemoteConfigs::Extensions
