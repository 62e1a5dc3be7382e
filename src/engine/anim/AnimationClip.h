#pragma once
// Authored animation: float curves on (object path, property) pairs, keyed bone placements (translation,
// rotation as quaternions, scale) and named events at times.
//
// JSON form (every member optional unless marked):
//   {
//     "name": "CurtainOpen",
//     "length": 0.5,                 seconds; default: the latest key or event time
//     "loop": false,
//     "curves": [
//       { "path": "Panel/Left",      object below the animator, '/'-separated names; "" = the animator's own
//         "property": "position.x",  required; see AnimPropertyRegistry.h for the names
//         "keys": [                  required; seconds and values, tangents in value per second (default 0)
//           { "time": 0, "value": 0, "inTangent": 0, "outTangent": 2 },
//           [0.5, 1],                short form [time, value] or [time, value, inTangent, outTangent]
//           { "time": 1, "value": 1, "inTangent": "inf" }   "inf" / "-inf": a step that holds the left key
//         ] }
//     ],
//     "bones": [                     keyed local placements of objects below the animator (skeleton bones)
//       { "path": "Hips/Spine",      required, as for curves
//         "interpolation": "linear", linear (rotations along the shorter arc) | step | cubic (Hermite
//                                    splines: each key is [time, in-tangent..., value..., out-tangent...])
//         "position": [[0, 0, 0.12, 0], [0.5, 0, 0.14, 0]],     [time, x, y, z]
//         "rotation": [[0, 0, 0, 0, 1]],                        [time, x, y, z, w], normalised on reading
//         "scale": [[0, 1, 1, 1]] }                             [time, x, y, z]
//     ],
//     "events": [
//       { "time": 0.5, "function": "OnAnimatorOpenAnimationFinished",   function required
//         "string": "", "float": 0, "int": 0 }                          the optional argument
//     ]
//   }
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"

namespace engine::data {
class ContentProblems;
class JsonValue;
}  // namespace engine::data

namespace engine {

/// One animated property of one object below the animator.
struct AnimationCurveBinding {
    std::string path;      ///< '/'-separated names from the animator's object; empty = that object itself
    std::string property;  ///< "position.x", "active", "CanvasGroup.alpha", ...
    AnimationCurve curve;  ///< value over clip time in seconds
};

enum class KeyInterpolation : std::uint8_t { Linear, Step, Cubic };

/// Keys of one channel of a bone, times in seconds, ascending. Cubic keys hold three values each: the
/// in-tangent, the value and the out-tangent (units per second), in that order.
template <class V>
struct KeyChannel {
    std::vector<float> times;
    std::vector<V> values;  ///< one per key (three per key for Cubic)
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    bool Empty() const { return times.empty(); }
    /// The value at `time`, held at the first and last keys outside them. Rotations blend along the shorter
    /// arc and come back normalised.
    V Sample(float time) const;
};
using Vec3Keys = KeyChannel<Vec3>;
using QuatKeys = KeyChannel<Quat>;

/// The keyed local placement of one object below the animator; empty channels leave that part alone.
struct BoneTrack {
    std::string path;  ///< as AnimationCurveBinding::path
    Vec3Keys position;
    QuatKeys rotation;
    Vec3Keys scale;
};

/// A call made when playback crosses `time`: `functionName` on the animated object's components, with the
/// argument its method takes (none, the string, the float, the int, or the whole event).
struct AnimationEvent {
    float time = 0.0f;  ///< seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

class AnimationClip {
public:
    AnimationClip() = default;
    /// `length` in seconds.
    explicit AnimationClip(std::string name, float length = 0.0f, bool loop = false);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// Seconds; states use 1 s for normalised time when this is 0.
    float Length() const { return m_length; }
    /// Negative or non-finite lengths are stored as 0 (with a warning).
    void SetLength(float seconds);
    bool IsLooping() const { return m_loop; }
    void SetLooping(bool loop) { m_loop = loop; }

    void AddCurve(std::string path, std::string property, AnimationCurve curve);
    const std::vector<AnimationCurveBinding>& Curves() const { return m_curves; }
    /// Adds a bone track; a second track for the same path replaces the first.
    void AddBoneTrack(BoneTrack track);
    const std::vector<BoneTrack>& BoneTracks() const { return m_bones; }
    /// Kept in time order (events at equal times keep the order they were added in).
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return m_events; }

    /// The latest key (curve or bone) or event time (what FromJson uses when "length" is missing).
    float LatestTime() const;

    /// Reads the JSON form above. Problems ("curves[1].keys[0]: ...") go to `problems` (may be null) and to the
    /// log as warnings; a bad curve or event is dropped. Null only when `j` is not an object.
    static std::shared_ptr<AnimationClip> FromJson(const data::JsonValue& j, data::ContentProblems* problems);

    /// True the first time it is asked for `functionName` (the animator warns once per clip and name when an
    /// event reaches no method).
    bool FirstMissingReceiver(const std::string& functionName) const;

private:
    std::string m_name;
    float m_length = 0.0f;
    bool m_loop = false;
    std::vector<AnimationCurveBinding> m_curves;
    std::vector<BoneTrack> m_bones;
    std::vector<AnimationEvent> m_events;
    mutable std::set<std::string, std::less<>> m_warnedReceivers;
};

}  // namespace engine
