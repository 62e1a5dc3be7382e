/*
 * Maps property names to factories that turn a scene object into get and set closures for one
 * float. The constructor fills the table with the transform axes and the active flag, Register
 * adds to it, and Bind looks a name up and runs its factory. The closures find the object through
 * a Handle on each call. The Euler axes of one object also co-own a share handed out by the
 * AnimBindContext, so it outlives that context.
 */
#include "engine/anim/AnimPropertyRegistry.h"


#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// operator[] creates an empty pointer on the first ask. The caller fills it through the returned
// reference, which later insertions into a std::map leave valid.
std::shared_ptr<void>& AnimBindContext::Shared(const SceneObject& target, std::string_view key) {
    return m_shared[{&target, std::string(key)}];
}

namespace {

// One component of a Vec3 read and written through the transform's local getters and setters.
AnimPropertyBinding VectorAxis(SceneObject& target, int axis, const Vec3& (Transform::*getter)() const,
                               void (Transform::*setter)(const Vec3&)) {
    Handle<SceneObject> h(&target);
    AnimPropertyBinding b;
    b.get = [h, axis, getter]() -> float {
        SceneObject* o = h.Get();
        return o ? (o->GetTransform().*getter)()[axis] : 0.0f;
    };
    b.set = [h, axis, getter, setter](float v) {
        SceneObject* o = h.Get();
        if (!o) return;
        // The setter takes a whole vector, so the other two components are read first and written
        // back unchanged.
        Vec3 value = (o->GetTransform().*getter)();
        value[axis] = v;
        (o->GetTransform().*setter)(value);
    };
    return b;
}

// Reading Euler angles back from a quaternion can give another triple for the same rotation (x = 100 reads
// back as (80, 180, 180)), so writing one axis at a time would corrupt the others. The axes of one object
// share the angles they last wrote and trust them while the rotation is still the one they left.
struct EulerShare {
    Vec3 degrees{0.0f};
    Quat written{1.0f, 0.0f, 0.0f, 0.0f};
    bool valid = false;

    // Once other code has turned the object, the stored angles no longer match and are read from
    // the transform again. While they match, writing y = 20 after x = 100 gives (100, 20, 0) and
    // does not start from (80, 180, 180).
    Vec3 Current(const Transform& t) const {
        return valid && t.LocalRotation() == written ? degrees : t.LocalEulerAngles();
    }
};

AnimPropertyBinding EulerAxis(SceneObject& target, AnimBindContext& context, int axis) {
    std::shared_ptr<void>& slot = context.Shared(target, "localEulerAngles");
    // The first axis bound creates the share and the others find it. The cast below is unchecked,
    // so only an EulerShare may be stored under this key.
    if (!slot) slot = std::make_shared<EulerShare>();
    auto share = std::static_pointer_cast<EulerShare>(slot);
    Handle<SceneObject> h(&target);
    AnimPropertyBinding b;
    b.get = [h, share, axis]() -> float {
        SceneObject* o = h.Get();
        return o ? share->Current(o->GetTransform())[axis] : 0.0f;
    };
    b.set = [h, share, axis](float v) {
        SceneObject* o = h.Get();
        if (!o) return;
        Transform& t = o->GetTransform();
        Vec3 degrees = share->Current(t);
        degrees[axis] = v;
        t.SetLocalRotation(math::Euler(degrees));
        share->degrees = degrees;
        // Read back from the transform, so the exact comparison in Current holds even if the
        // setter stores a slightly different quaternion.
        share->written = t.LocalRotation();
        share->valid = true;
    };
    return b;
}

AnimPropertyBinding Active(SceneObject& target) {
    Handle<SceneObject> h(&target);
    AnimPropertyBinding b;
    b.discrete = true;
    b.get = [h]() -> float {
        SceneObject* o = h.Get();
        return o && o->ActiveSelf() ? 1.0f : 0.0f;
    };
    b.set = [h](float v) {
        SceneObject* o = h.Get();
        const bool on = v > 0.5f;
        if (o && o->ActiveSelf() != on) o->SetActive(on);
    };
    return b;
}

}  // namespace

AnimPropertyRegistry::AnimPropertyRegistry(Runtime&) {
    static const char* const kAxes[3] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        const std::string suffix = std::string(".") + kAxes[axis];
        m_factories["position" + suffix] = [axis](SceneObject& o, AnimBindContext&) {
            return VectorAxis(o, axis, &Transform::LocalPosition, &Transform::SetLocalPosition);
        };
        m_factories["scale" + suffix] = [axis](SceneObject& o, AnimBindContext&) {
            return VectorAxis(o, axis, &Transform::LocalScale, &Transform::SetLocalScale);
        };
        m_factories["localEulerAngles" + suffix] = [axis](SceneObject& o, AnimBindContext& c) {
            return EulerAxis(o, c, axis);
        };
    }
    m_factories["active"] = [](SceneObject& o, AnimBindContext&) { return Active(o); };
}

void AnimPropertyRegistry::Register(std::string property, AnimBinderFactory factory) {
    // An empty std::function throws when called, so it is turned away before Bind can reach it.
    if (!factory) {
        log::Warning("AnimPropertyRegistry: empty binder for '" + property + "' ignored.");
        return;
    }
    // An existing entry is left alone here, and the factory is passed as a copy, so the original
    // is still whole for the replacement below.
    auto [it, added] = m_factories.try_emplace(property, factory);
    if (!added) {
        log::Warning("AnimPropertyRegistry: binder for '" + property + "' replaced.");
        it->second = std::move(factory);
    }
}

bool AnimPropertyRegistry::Contains(std::string_view property) const {
    return m_factories.count(std::string(property)) != 0;
}

AnimPropertyBinding AnimPropertyRegistry::Bind(std::string_view property, SceneObject& target,
                                               AnimBindContext& context) const {
    const auto it = m_factories.find(std::string(property));
    if (it == m_factories.end()) return {};
    const AnimBinderFactory factory = it->second;  // copied: the factory may register more binders
    return factory(target, context);
}

}  // namespace engine
