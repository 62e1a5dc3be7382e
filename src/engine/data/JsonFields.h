#pragma once
// Reading and writing described objects through their field tables on nlohmann/json. This is how content
// files (config assets, components in templates) become typed objects. Include <nlohmann/json.hpp> where the
// documents are built or inspected. This is the one engine header that names the JSON library: other headers
// pass documents on as JsonDocument and JsonValue (below), which they forward-declare.
//
// Reading rules: a missing member keeps the in-class default; a member of the wrong JSON type, an integer out
// of the member's range or an unknown member (when strict) is a problem and keeps the default. Accepted forms:
//   bool, string            the JSON type of the same name
//   integers                integral JSON numbers inside the member's range
//   float, double           any JSON number
//   enums                   a number, or a name string when the enum has EnumNames
//   Vec2/Vec3/Vec4/Quat     [x, y(, z(, w))] or {"x": .., "y": ..}; a Vec4 (Color) also "#RRGGBB" / "#RRGGBBAA"
//   lists                   arrays; the list is resized to the array and each element read in place
//   nested objects          JSON objects, read recursively in place
//   owned pointers          null (empty), or {"$type": "Full.Name", ...fields}: a new object of that registered
//                           class, which must be the declared class or derive from it; without "$type" the
//                           declared class itself. An unusable "$type" leaves the pointer empty.
//   Handle<T>               through ReadContext::resolveObject
//   other Custom kinds      through ReadContext::readCustom
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/ContentProblems.h"

namespace engine {
class FieldType;
class TypeInfo;
class TrackedObject;
}  // namespace engine

namespace engine::data {

/// A parsed JSON document (a content file) as it is handed between libraries: headers declare
/// `namespace engine::data { class JsonDocument; }` and take it by reference; the .cpp that reads it includes
/// this header and reaches the value with Root(). A reader may take the value over (move from Root()).
class JsonDocument {
public:
    /// A null document.
    JsonDocument();
    JsonDocument(nlohmann::json root);  // NOLINT(google-explicit-constructor): a parsed value is a document
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    nlohmann::json& Root() { return *m_root; }
    const nlohmann::json& Root() const { return *m_root; }

private:
    std::unique_ptr<nlohmann::json> m_root;
};

/// A JSON value that lives elsewhere (a document, or a member of one), for headers that read it without naming
/// the JSON library (forward-declare it as JsonDocument). Valid while the value it refers to is.
class JsonValue {
public:
    JsonValue(const nlohmann::json& value) : m_value(&value) {}                // NOLINT(google-explicit-constructor)
    JsonValue(const JsonDocument& document) : m_value(&document.Root()) {}     // NOLINT(google-explicit-constructor)

    const nlohmann::json& Get() const { return *m_value; }

private:
    const nlohmann::json* m_value;
};

struct ReadContext {
    /// Turns the JSON found where a Handle<T> member stands (a local reference like {"ref": 12}) into the object,
    /// or nullptr when it names none. Absent: every such member is reported as unresolved.
    std::function<TrackedObject*(const nlohmann::json&)> resolveObject;
    /// Reads a Custom field type this reader does not know (asset references, reactive values, ...) into
    /// `value`; returns false when it does not handle that type either. It may add to `problems`.
    std::function<bool(const FieldType&, void* value, const nlohmann::json&, const std::string& path, ReadContext&)>
        readCustom;
    /// Every problem met, in reading order, as "file: path: message" (the file given when the log is made:
    /// `ctx.problems = ContentProblems("fighter.json")`); each is also logged as a warning.
    ContentProblems problems;
    /// Unknown members are problems when set; otherwise they are ignored silently.
    bool strict = true;

    /// Records (and logs) a problem at `path` ("m_items[2].m_name"; empty for the document itself).
    void Problem(const std::string& path, const std::string& message);
};

/// Reads the JSON object `j` into `obj`, an object of class `type`, under member path `path`. Returns false when
/// this call recorded any problem.
bool ReadObject(const TypeInfo& type, void* obj, const nlohmann::json& j, ReadContext& ctx,
                const std::string& path = "");
/// Reads one value of field type `type` (the member at `value`) from `j`. Returns false when this call
/// recorded any problem.
bool ReadValue(const FieldType& type, void* value, const nlohmann::json& j, ReadContext& ctx,
               const std::string& path);

struct WriteContext {
    /// Writes a Custom field type into `out`; returns false when it does not handle that type. Leaving `out`
    /// null omits the member.
    std::function<bool(const FieldType&, const void* value, nlohmann::ordered_json& out)> writeCustom;
    /// The JSON that stands for a live object referenced by a Handle<T> member; null omits the member.
    std::function<nlohmann::ordered_json(const TrackedObject*)> writeObjectRef;
};

/// The members of `obj` (an object of class `type`): fields, then properties, each in table order. Empty
/// pointers and handles are left out, enums are numbers, floats use the shortest text that reads back exactly.
/// A pointee whose class differs from the declared one gets "$type" (the qualified name) as its first member.
nlohmann::ordered_json WriteObject(const TypeInfo& type, const void* obj, const WriteContext& ctx = {});
/// One value of field type `type`; null when it is left out.
nlohmann::ordered_json WriteValue(const FieldType& type, const void* value, const WriteContext& ctx = {});

/// The parsed document, or null with a message in `error` ("<file>: ... line L, column C: ...") when the file is
/// missing or not valid JSON. With `error` null the message goes to the log as an error instead.
nlohmann::json ParseJsonFile(const std::filesystem::path& file, std::string* error);

}  // namespace engine::data
