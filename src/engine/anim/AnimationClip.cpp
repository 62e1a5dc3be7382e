#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/anim/detail/JsonRead.h"
#include "engine/core/Log.h"

namespace engine {

using anim_detail::Index;
using anim_detail::Join;
using anim_detail::KindName;
using anim_detail::Problems;
using json = nlohmann::json;

AnimationClip::AnimationClip(std::string name, float length, bool loop) : m_name(std::move(name)), m_loop(loop) {
    SetLength(length);
}

void AnimationClip::SetLength(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        log::Warning("AnimationClip '" + m_name + "': length " + std::to_string(seconds) + " is not usable; using 0.");
        seconds = 0.0f;
    }
    m_length = seconds;
}

void AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
    m_curves.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(at, std::move(event));
}

float AnimationClip::LatestTime() const {
    float latest = 0.0f;
    for (const auto& c : m_curves)
        if (!c.curve.Keys().empty()) latest = std::max(latest, c.curve.Keys().back().time);
    for (const auto& e : m_events) latest = std::max(latest, e.time);
    return latest;
}

bool AnimationClip::FirstMissingReceiver(const std::string& functionName) const {
    return m_warnedReceivers.insert(functionName).second;
}

namespace {

// A tangent: a number, or "inf" / "-inf" (JSON has no infinity) for stepped segments.
bool ReadTangent(const json& j, float& out) {
    if (j.is_number()) {
        const double d = j.get<double>();
        if (!std::isfinite(d)) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "inf" || s == "+inf") {
            out = std::numeric_limits<float>::infinity();
            return true;
        }
        if (s == "-inf") {
            out = -std::numeric_limits<float>::infinity();
            return true;
        }
    }
    return false;
}

bool ReadFiniteNumber(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadKey(const json& j, Keyframe& key, const std::string& path, Problems& problems) {
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) {
            problems.Add(path, "expected [time, value] or [time, value, inTangent, outTangent], found " +
                                   std::to_string(j.size()) + " entries; key dropped");
            return false;
        }
        if (!ReadFiniteNumber(j[0], key.time) || !ReadFiniteNumber(j[1], key.value)) {
            problems.Add(path, "time and value must be finite numbers; key dropped");
            return false;
        }
        if (j.size() == 4 && (!ReadTangent(j[2], key.inTangent) || !ReadTangent(j[3], key.outTangent))) {
            problems.Add(path, "tangents must be numbers or \"inf\" / \"-inf\"; key dropped");
            return false;
        }
        return true;
    }
    if (!j.is_object()) {
        problems.Add(path, std::string("expected a key object or array, found ") + KindName(j) + "; key dropped");
        return false;
    }
    anim_detail::CheckMembers(j, {"time", "value", "inTangent", "outTangent"}, path, problems);
    const auto t = j.find("time");
    const auto v = j.find("value");
    if (t == j.end() || v == j.end() || !ReadFiniteNumber(*t, key.time) || !ReadFiniteNumber(*v, key.value)) {
        problems.Add(path, "\"time\" and \"value\" must both be finite numbers; key dropped");
        return false;
    }
    for (auto [name, slot] : {std::pair{"inTangent", &key.inTangent}, std::pair{"outTangent", &key.outTangent}}) {
        const auto it = j.find(name);
        if (it != j.end() && !ReadTangent(*it, *slot)) {
            problems.Add(Join(path, name), "expected a number or \"inf\" / \"-inf\"; using 0");
            *slot = 0.0f;
        }
    }
    return true;
}

void ReadCurve(AnimationClip& clip, const json& j, const std::string& path, Problems& problems) {
    if (!j.is_object()) {
        problems.Add(path, std::string("expected a curve object, found ") + KindName(j) + "; curve dropped");
        return;
    }
    anim_detail::CheckMembers(j, {"path", "property", "keys"}, path, problems);
    std::string objectPath;
    anim_detail::ReadString(j, "path", objectPath, path, problems);
    const auto prop = j.find("property");
    if (prop == j.end() || !prop->is_string() || prop->get_ref<const std::string&>().empty()) {
        problems.Add(Join(path, "property"), "a curve needs a property name; curve dropped");
        return;
    }
    const auto keysIt = j.find("keys");
    if (keysIt == j.end() || !keysIt->is_array()) {
        problems.Add(Join(path, "keys"), "a curve needs an array of keys; curve dropped");
        return;
    }
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < keysIt->size(); ++i) {
        Keyframe key;
        if (ReadKey((*keysIt)[i], key, Index(Join(path, "keys"), i), problems)) keys.push_back(key);
    }
    if (keys.empty()) {
        problems.Add(Join(path, "keys"), "no usable keys; curve dropped");
        return;
    }
    clip.AddCurve(std::move(objectPath), prop->get<std::string>(), AnimationCurve(std::move(keys)));
}

void ReadEvent(AnimationClip& clip, const json& j, const std::string& path, Problems& problems) {
    if (!j.is_object()) {
        problems.Add(path, std::string("expected an event object, found ") + KindName(j) + "; event dropped");
        return;
    }
    anim_detail::CheckMembers(j, {"time", "function", "string", "float", "int"}, path, problems);
    AnimationEvent event;
    const auto fn = j.find("function");
    if (fn == j.end() || !fn->is_string() || fn->get_ref<const std::string&>().empty()) {
        problems.Add(Join(path, "function"), "an event needs a function name; event dropped");
        return;
    }
    event.functionName = fn->get<std::string>();
    const auto t = j.find("time");
    if (t == j.end() || !ReadFiniteNumber(*t, event.time)) {
        problems.Add(Join(path, "time"), "an event needs a finite time; event dropped");
        return;
    }
    anim_detail::ReadString(j, "string", event.stringParameter, path, problems);
    anim_detail::ReadFloat(j, "float", event.floatParameter, path, problems);
    anim_detail::ReadInt(j, "int", event.intParameter, path, problems);
    clip.AddEvent(std::move(event));
}

}  // namespace

namespace anim_detail {

std::shared_ptr<AnimationClip> ReadClip(const json& j, Problems& problems, const std::string& path) {
    if (!j.is_object()) {
        problems.Add(path, std::string("expected a clip object, found ") + KindName(j));
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    try {
        CheckMembers(j, {"name", "length", "loop", "curves", "events", "guid", "type", "address", "labels"}, path,
                     problems);
        std::string name;
        ReadString(j, "name", name, path, problems);
        clip->SetName(std::move(name));
        bool loop = false;
        ReadBool(j, "loop", loop, path, problems);
        clip->SetLooping(loop);
        if (const json* curves = FindArray(j, "curves", path, problems))
            for (std::size_t i = 0; i < curves->size(); ++i)
                ReadCurve(*clip, (*curves)[i], Index(Join(path, "curves"), i), problems);
        if (const json* events = FindArray(j, "events", path, problems))
            for (std::size_t i = 0; i < events->size(); ++i)
                ReadEvent(*clip, (*events)[i], Index(Join(path, "events"), i), problems);
        const float latest = clip->LatestTime();
        float length = latest;
        ReadFloat(j, "length", length, path, problems);
        if (length < 0.0f) {
            problems.Add(Join(path, "length"), "must not be negative; using " + std::to_string(latest));
            length = latest;
        }
        clip->SetLength(length);
    } catch (const std::exception& e) {
        problems.Add(path, std::string("reading stopped: ") + e.what());
    }
    return clip;
}

}  // namespace anim_detail

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, data::ContentProblems* out) {
    std::string owner = "AnimationClip";
    if (j.is_object()) {
        const auto n = j.find("name");
        if (n != j.end() && n->is_string()) owner += " '" + n->get<std::string>() + "'";
    }
    Problems own;
    Problems& problems = out ? *out : own;
    problems.NameSource(owner);
    return anim_detail::ReadClip(j, problems, "");
}

}  // namespace engine
