/*
 * Builds animation clips from JSON, keeps their curves, bone tracks and events, and samples the
 * bone channels. FromJson names the clip for problem reports and hands over to ReadClip, which
 * sends each array element through ReadCurve, ReadBoneTrack or ReadEvent; those add to the clip
 * only what passed their checks. The length is settled last, because its default comes from the
 * latest time among the parts already added. Sampling goes through Locate, which finds the pair of
 * keys around a time, and then blends them by the channel's interpolation. It relies on key times
 * that never go down, which ReadChannel enforces for JSON input.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/anim/detail/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"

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
    // The isfinite test is needed for NaN, which would pass the comparison with zero.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        log::Warning("AnimationClip '" + m_name + "': length " + std::to_string(seconds) + " is not usable; using 0.");
        seconds = 0.0f;
    }
    m_length = seconds;
}

void AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
    m_curves.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddBoneTrack(BoneTrack track) {
    // A replacement takes over the old track's place in the list and all its channels; the two are
    // not merged. A first track with position and a second with only scale leaves just the scale.
    for (BoneTrack& t : m_bones)
        if (t.path == track.path) {
            t = std::move(track);
            return;
        }
    m_bones.push_back(std::move(track));
}

namespace {

// Where `time` falls: the key index i with times[i] <= time < times[i + 1] and the blend factor between them.
// Outside the keys the first or last key holds (factor 0).
struct KeySpan {
    std::size_t i = 0;
    float t = 0.0f;
    // Length of the span in seconds. Cubic sampling multiplies tangents by it, turning units per
    // second into units per span.
    float dt = 0.0f;
    // True when key i applies as it is and there is no next key to blend with.
    bool hold = true;
};

KeySpan Locate(const std::vector<float>& times, float time) {
    KeySpan s;
    // Written as a negated comparison so that a NaN time also lands on the first key. An empty
    // list would return index 0 too, so callers must test for it first.
    if (times.size() < 2 || !(time > times.front())) return s;
    if (time >= times.back()) {
        s.i = times.size() - 1;
        return s;
    }
    // upper_bound finds the first key later than the time, and the one before it starts the span.
    // With keys at 0, 0.5 and 1, time 0.75 finds index 2, so i = 1, dt = 0.5 and t = 0.5. Of
    // several keys at the same time the last one starts the span, which makes the value jump
    // there.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    s.i = static_cast<std::size_t>(it - times.begin()) - 1;
    s.dt = times[s.i + 1] - times[s.i];
    s.t = s.dt > 0.0f ? (time - times[s.i]) / s.dt : 0.0f;
    s.hold = false;
    return s;
}

template <class V>
V Hermite(const V& p0, const V& m0, const V& p1, const V& m1, float t) {
    // The two value weights add up to 1 throughout. At t = 0.5 they are 0.5 each, and the tangents
    // weigh 0.125 and -0.125. Both tangents must already be scaled by the span length.
    const float t2 = t * t, t3 = t2 * t;
    return p0 * (2.0f * t3 - 3.0f * t2 + 1.0f) + m0 * (t3 - 2.0f * t2 + t) + p1 * (-2.0f * t3 + 3.0f * t2) +
           m1 * (t3 - t2);
}

}  // namespace

template <>
Vec3 KeyChannel<Vec3>::Sample(float time) const {
    if (times.empty()) return Vec3(0.0f);
    const bool cubic = interpolation == KeyInterpolation::Cubic;
    // Cubic keys take three slots each, so key k has its in-tangent at 3k, its value at 3k + 1 and
    // its out-tangent at 3k + 2.
    auto value = [&](std::size_t k) { return values[cubic ? k * 3 + 1 : k]; };
    const KeySpan s = Locate(times, time);
    if (s.hold || interpolation == KeyInterpolation::Step) return value(s.i);
    // A span uses the left key's out-tangent and the right key's in-tangent. For the span from key
    // 1 to key 2 these are slots 5 and 6, with the values in slots 4 and 7.
    if (cubic)
        return Hermite(value(s.i), values[s.i * 3 + 2] * s.dt, value(s.i + 1), values[(s.i + 1) * 3] * s.dt, s.t);
    return value(s.i) + (value(s.i + 1) - value(s.i)) * s.t;
}

template <>
Quat KeyChannel<Quat>::Sample(float time) const {
    if (times.empty()) return math::Identity();
    const bool cubic = interpolation == KeyInterpolation::Cubic;
    auto value = [&](std::size_t k) { return values[cubic ? k * 3 + 1 : k]; };
    const KeySpan s = Locate(times, time);
    if (s.hold || interpolation == KeyInterpolation::Step) return value(s.i);
    // Hermite blends the four components separately, so the result is generally not of unit length
    // and has to be divided by its length. If the components cancel out to zero there is no
    // direction left to normalise, and the left key stands in.
    if (cubic) {
        const Quat q =
            Hermite(value(s.i), values[s.i * 3 + 2] * s.dt, value(s.i + 1), values[(s.i + 1) * 3] * s.dt, s.t);
        const float len = glm::length(q);
        return len > 0.0f ? q / len : value(s.i);
    }
    return math::Slerp(value(s.i), value(s.i + 1), s.t);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Finds the first event strictly later than the new one, so the new one lands behind those at
    // the same time. Adding a second event at 0.5 to events at 0.2, 0.5 and 1 puts it at index 2.
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(at, std::move(event));
}

// Looks only at the last key of each curve and channel, which is the latest because keys ascend.
// Starting from 0 means an empty clip, or one with only negative times, gives 0.
float AnimationClip::LatestTime() const {
    float latest = 0.0f;
    for (const auto& c : m_curves)
        if (!c.curve.Keys().empty()) latest = std::max(latest, c.curve.Keys().back().time);
    for (const auto& b : m_bones)
        for (const std::vector<float>* times : {&b.position.times, &b.rotation.times, &b.scale.times})
            if (!times->empty()) latest = std::max(latest, times->back());
    for (const auto& e : m_events) latest = std::max(latest, e.time);
    return latest;
}

bool AnimationClip::FirstMissingReceiver(const std::string& functionName) const {
    // insert reports whether the name was new, so the question and its record are one step. The
    // set is mutable, so this changes even a const clip, and everyone who shares the clip shares
    // the one record.
    return m_warnedReceivers.insert(functionName).second;
}

namespace {

// A tangent: a number, or "inf" / "-inf" (JSON has no infinity) for stepped segments.
bool ReadTangent(const json& j, float& out) {
    // Writes the result only on success, so a refused tangent leaves the caller's value as it was.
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
    // A failed read leaves the output untouched. The type test comes first because get<double>
    // throws on a string, array or object.
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadKey(const json& j, Keyframe& key, const std::string& path, Problems& problems) {
    if (j.is_array()) {
        // Three entries are refused because nothing would tell which tangent the third one is.
        if (j.size() != 2 && j.size() != 4) {
            problems.Add(path, "expected [time, value] or [time, value, inTangent, outTangent], found " +
                                   std::to_string(j.size()) + " entries; key dropped");
            return false;
        }
        if (!ReadFiniteNumber(j[0], key.time) || !ReadFiniteNumber(j[1], key.value)) {
            problems.Add(path, "time and value must be finite numbers; key dropped");
            return false;
        }
        // One bad tangent drops the whole key in this short form, while the object form below
        // reports it and goes on with 0.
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
    // Stays empty when the member is missing, which binds the curve to the animator's own object.
    // A bone track, in contrast, must give its path.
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
    // Bad keys are left out one by one and the curve lives on with the rest; only a curve with no
    // key left is dropped.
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

// One channel: an array of [time, components...] keys (three times the components for cubic keys). Times
// must rise; a bad key drops the whole channel, so a bone never plays half of what was meant.
template <class V>
bool ReadChannel(const json& j, int components, KeyInterpolation interpolation, KeyChannel<V>& out,
                 const std::string& path, Problems& problems) {
    if (!j.is_array() || j.empty()) {
        problems.Add(path, "expected an array of keys; channel dropped");
        return false;
    }
    const int values = interpolation == KeyInterpolation::Cubic ? 3 : 1;
    // The time plus all components: 4 numbers for a linear position, 5 for a linear rotation, 13
    // for a cubic rotation.
    const std::size_t width = 1 + static_cast<std::size_t>(components * values);
    out.interpolation = interpolation;
    for (std::size_t k = 0; k < j.size(); ++k) {
        const json& key = j[k];
        const std::string at = Index(path, k);
        if (!key.is_array() || key.size() != width) {
            problems.Add(at, "expected [time, " + std::to_string(width - 1) + " numbers]; channel dropped");
            return false;
        }
        // Sized for the widest key, a cubic rotation. The width check above keeps the loop below
        // inside it, so a channel type with more components needs a larger array.
        float numbers[1 + 4 * 3];
        for (std::size_t c = 0; c < width; ++c)
            if (!ReadFiniteNumber(key[c], numbers[c])) {
                problems.Add(at, "keys hold finite numbers only; channel dropped");
                return false;
            }
        // Equal times are allowed and give a jump between two values. A falling time would break
        // the binary search in Locate.
        if (!out.times.empty() && numbers[0] < out.times.back()) {
            problems.Add(at, "key times must not go down; channel dropped");
            return false;
        }
        out.times.push_back(numbers[0]);
        for (int v = 0; v < values; ++v) {
            // Skips the time and the groups already read. For a cubic rotation, v = 1 starts at
            // numbers[5], the x of the key's value.
            const float* n = numbers + 1 + v * components;
            if constexpr (std::is_same_v<V, Quat>) {
                // The keys store x, y, z, w, but the constructor takes w first.
                Quat q(n[3], n[0], n[1], n[2]);
                const float len = glm::length(q);
                // Only the rotation itself is normalised. In a cubic key the groups 0 and 2 are
                // tangents, whose length is a rate of change and may well be zero.
                const bool isValue = values == 1 || v == 1;
                if (isValue) {
                    // The negated comparison also refuses a NaN length, and it keeps the division
                    // below away from zero.
                    if (!(len > 1e-6f)) {
                        problems.Add(at, "a rotation of zero length; channel dropped");
                        return false;
                    }
                    q /= len;
                }
                out.values.push_back(q);
            } else {
                out.values.push_back(Vec3(n[0], n[1], n[2]));
            }
        }
    }
    return true;
}

void ReadBoneTrack(AnimationClip& clip, const json& j, const std::string& path, Problems& problems) {
    if (!j.is_object()) {
        problems.Add(path, std::string("expected a bone track object, found ") + KindName(j) + "; track dropped");
        return;
    }
    anim_detail::CheckMembers(j, {"path", "interpolation", "position", "rotation", "scale"}, path, problems);
    BoneTrack track;
    const auto bonePath = j.find("path");
    if (bonePath == j.end() || !bonePath->is_string()) {
        problems.Add(Join(path, "path"), "a bone track needs the path of its object; track dropped");
        return;
    }
    track.path = bonePath->get<std::string>();
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    if (const auto it = j.find("interpolation"); it != j.end()) {
        // A value that is not a string becomes an empty name, which matches none of the choices
        // and so is reported like a misspelt one, leaving linear in place.
        const std::string name = it->is_string() ? it->get<std::string>() : std::string();
        if (name == "step")
            interpolation = KeyInterpolation::Step;
        else if (name == "cubic")
            interpolation = KeyInterpolation::Cubic;
        else if (name != "linear")
            problems.Add(Join(path, "interpolation"), "expected linear, step or cubic; using linear");
    }
    // ReadChannel fills the channel as it goes, so after a failure it may hold the keys before the
    // bad one. Resetting it makes the channel empty, and the track's other channels are still
    // read.
    if (const auto it = j.find("position"); it != j.end())
        if (!ReadChannel(*it, 3, interpolation, track.position, Join(path, "position"), problems)) track.position = {};
    if (const auto it = j.find("rotation"); it != j.end())
        if (!ReadChannel(*it, 4, interpolation, track.rotation, Join(path, "rotation"), problems)) track.rotation = {};
    if (const auto it = j.find("scale"); it != j.end())
        if (!ReadChannel(*it, 3, interpolation, track.scale, Join(path, "scale"), problems)) track.scale = {};
    // Returning here also protects an earlier track for the same path, which AddBoneTrack would
    // otherwise replace with an empty one.
    if (track.position.Empty() && track.rotation.Empty() && track.scale.Empty()) {
        problems.Add(path, "no usable channel; track dropped");
        return;
    }
    clip.AddBoneTrack(std::move(track));
}

void ReadEvent(AnimationClip& clip, const json& j, const std::string& path, Problems& problems) {
    if (!j.is_object()) {
        problems.Add(path, std::string("expected an event object, found ") + KindName(j) + "; event dropped");
        return;
    }
    anim_detail::CheckMembers(j, {"time", "function", "string", "float", "int"}, path, problems);
    AnimationEvent event;
    const auto fn = j.find("function");
    // The function name and the time are required and are checked before the optional arguments,
    // which keep their defaults when absent. The event reaches the clip only at the end, so a
    // refused one leaves no trace there.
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
    // An exception ends the reading but not the clip: the caller gets the parts added so far. The
    // length is then still 0 if the exception came before SetLength.
    try {
        // The last four names are accepted without a report but not read here.
        CheckMembers(j, {"name", "length", "loop", "curves", "bones", "events", "guid", "type", "address", "labels"},
                     path, problems);
        std::string name;
        ReadString(j, "name", name, path, problems);
        clip->SetName(std::move(name));
        bool loop = false;
        ReadBool(j, "loop", loop, path, problems);
        clip->SetLooping(loop);
        if (const json* curves = FindArray(j, "curves", path, problems))
            for (std::size_t i = 0; i < curves->size(); ++i)
                ReadCurve(*clip, (*curves)[i], Index(Join(path, "curves"), i), problems);
        if (const json* bones = FindArray(j, "bones", path, problems))
            for (std::size_t i = 0; i < bones->size(); ++i)
                ReadBoneTrack(*clip, (*bones)[i], Index(Join(path, "bones"), i), problems);
        if (const json* events = FindArray(j, "events", path, problems))
            for (std::size_t i = 0; i < events->size(); ++i)
                ReadEvent(*clip, (*events)[i], Index(Join(path, "events"), i), problems);
        // Must follow the three loops above, since it measures what they added. With a last key at
        // 1.2, a missing length gives 1.2, and a length of -1 is reported and also gives 1.2. A
        // shorter length such as 0.5 is kept, though keys lie beyond it.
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

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const data::JsonValue& value, data::ContentProblems* out) {
    const json& j = value.Get();
    // Put together before the real reading starts, so that problems can name the clip they belong
    // to. The name is looked up only in an object, and ReadClip refuses any other kind of value.
    std::string owner = "AnimationClip";
    if (j.is_object()) {
        const auto n = j.find("name");
        if (n != j.end() && n->is_string()) owner += " '" + n->get<std::string>() + "'";
    }
    // Takes the problems when the caller passed null, so the readers can work with a reference and
    // need no null tests.
    Problems own;
    Problems& problems = out ? *out : own;
    problems.NameSource(owner);
    return anim_detail::ReadClip(j, problems, "");
}

}  // namespace engine
