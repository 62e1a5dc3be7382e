#pragma once
// Authored animation: float curves on (object path, property) pairs and named events at times.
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
//     "events": [
//       { "time": 0.5, "function": "OnAnimatorOpenAnimationFinished",   function required
//         "string": "", "float": 0, "int": 0 }                          the optional argument
//     ]
//   }
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tween/AnimationCurve.h"

namespace engine::data {
class ContentProblems;
}

namespace engine {

/// One animated property of one object below the animator.
struct AnimationCurveBinding {
    std::string path;      ///< '/'-separated names from the animator's object; empty = that object itself
    std::string property;  ///< "position.x", "active", "CanvasGroup.alpha", ...
    AnimationCurve curve;  ///< value over clip time in seconds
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
    /// Kept in time order (events at equal times keep the order they were added in).
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return m_events; }

    /// The latest key or event time (what FromJson uses when "length" is missing).
    float LatestTime() const;

    /// Reads the JSON form above. Problems ("curves[1].keys[0]: ...") go to `problems` (may be null) and to the
    /// log as warnings; a bad curve or event is dropped. Null only when `j` is not an object.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, data::ContentProblems* problems);

    /// True the first time it is asked for `functionName` (the animator warns once per clip and name when an
    /// event reaches no method).
    bool FirstMissingReceiver(const std::string& functionName) const;

private:
    std::string m_name;
    float m_length = 0.0f;
    bool m_loop = false;
    std::vector<AnimationCurveBinding> m_curves;
    std::vector<AnimationEvent> m_events;
    mutable std::set<std::string, std::less<>> m_warnedReceivers;
};

}  // namespace engine
