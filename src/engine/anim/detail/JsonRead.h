#pragma once
// Small helpers shared by the clip and controller readers: problem collection and typed member reads that
// never throw.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/ContentProblems.h"

namespace engine::anim_detail {

/// The readers' problems: "path: message", logged as warnings under the name of what is read.
using Problems = data::ContentProblems;

inline std::string Join(const std::string& path, std::string_view member) {
    return path.empty() ? std::string(member) : path + "." + std::string(member);
}
inline std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

inline const char* KindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

/// Reads `obj[key]` as a float into `out` when present; a wrong type is a problem and keeps `out`.
inline void ReadFloat(const nlohmann::json& obj, std::string_view key, float& out, const std::string& path,
                      Problems& problems) {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_number() && std::isfinite(it->get<double>())) {
        out = static_cast<float>(it->get<double>());
        return;
    }
    problems.Add(Join(path, key), std::string("expected a finite number, found ") + KindName(*it) + "; kept " +
                                      std::to_string(out));
}

inline void ReadInt(const nlohmann::json& obj, std::string_view key, int& out, const std::string& path,
                    Problems& problems) {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return;
        }
    }
    if (it->is_number_float()) {
        const double d = it->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 2147483647.0) {
            out = static_cast<int>(d);
            return;
        }
    }
    problems.Add(Join(path, key), std::string("expected an integer, found ") + KindName(*it) + "; kept " +
                                      std::to_string(out));
}

inline void ReadBool(const nlohmann::json& obj, std::string_view key, bool& out, const std::string& path,
                     Problems& problems) {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
        return;
    }
    problems.Add(Join(path, key), std::string("expected true or false, found ") + KindName(*it) + "; kept " +
                                      (out ? "true" : "false"));
}

inline void ReadString(const nlohmann::json& obj, std::string_view key, std::string& out, const std::string& path,
                       Problems& problems) {
    const auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
        return;
    }
    problems.Add(Join(path, key), std::string("expected a string, found ") + KindName(*it) + "; kept \"" + out + "\"");
}

/// The array at `obj[key]`, or nullptr (missing is fine; another type is a problem).
inline const nlohmann::json* FindArray(const nlohmann::json& obj, std::string_view key, const std::string& path,
                                       Problems& problems) {
    const auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (it->is_array()) return &*it;
    problems.Add(Join(path, key), std::string("expected an array, found ") + KindName(*it) + "; ignored");
    return nullptr;
}

/// Reports members of `obj` not in `known`.
inline void CheckMembers(const nlohmann::json& obj, std::initializer_list<std::string_view> known,
                         const std::string& path, Problems& problems) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || k == it.key();
        if (!found) problems.Add(Join(path, it.key()), "unknown member; ignored");
    }
}

}  // namespace engine::anim_detail

namespace engine {
class AnimationClip;
}

namespace engine::anim_detail {

/// Reads a clip in its JSON form; problems are reported under `path`. Null only when `j` is not an object.
std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, Problems& problems, const std::string& path);

}  // namespace engine::anim_detail
