#pragma once
// Limits where a pose handle can be dragged: a rectangle (SquareClamp) or a circle (CircleClamp) around the
// centre given to Setup, in the handle's move plane. A clamp sits on the handle's object; its values are run-time
// values except those the model template sets.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "fighters/pose/DummyController.h"

namespace Fighters {

class AbstractClamp : public engine::Component {
public:
    using EMovePlane = DummyController::EMovePlane;

    /// Stores the centre (as the reference point too) and the plane.
    virtual void Setup(const engine::Vec3& playerCenter, EMovePlane movePlane);
    /// The nearest allowed point to `position`.
    virtual engine::Vec3 ClampPosition(const engine::Vec3& position) = 0;
    /// Turns the clamp and its handle about `pivot` by `angle` degrees (only the circle does anything).
    virtual void RotateDummyAround(const engine::Vec3& pivot, float angle) = 0;

    const engine::Vec3& StartClampPosition() const { return m_startClampPosition; }
    const engine::Vec3& PlayerCenter() const { return m_playerCenter; }
    EMovePlane MovePlane() const { return m_movePlane; }

    static void Describe(engine::TypeBuilder<AbstractClamp>& t);

protected:
    engine::Vec3 m_startClampPosition{0.0f};
    engine::Vec3 m_playerCenter{0.0f};
    EMovePlane m_movePlane = EMovePlane::Fight;
};

/// A rectangle of half sizes per plane around the centre moved by the plane's offset.
class SquareClamp final : public AbstractClamp {
public:
    void Setup(const engine::Vec3& playerCenter, EMovePlane movePlane) override;
    engine::Vec3 ClampPosition(const engine::Vec3& position) override;
    void RotateDummyAround(const engine::Vec3&, float) override {}

    static void Describe(engine::TypeBuilder<SquareClamp>& t);

    float m_OxClamp = 1.0f;        ///< half width in the Fight plane (x)
    float m_OyClamp = 1.0f;        ///< half height in the Fight plane (y)
    float m_OzBonusClamp = 1.0f;   ///< half depth in the Bonus plane (z)
    float m_OyBonusClamp = 1.0f;   ///< half height in the Bonus plane (y)
    engine::Vec2 m_centerOffset{0.0f};       ///< (x, y) of the centre from the given point, Fight plane
    engine::Vec2 m_centerBonusOffset{0.0f};  ///< (z, y) of the centre from the given point, Bonus plane
};

/// A circle in the x-y plane around the given point: every clamped point lies on it.
class CircleClamp final : public AbstractClamp {
public:
    engine::Vec3 ClampPosition(const engine::Vec3& position) override;
    void RotateDummyAround(const engine::Vec3& pivot, float angle) override;
    /// Degrees from the reference direction of the last clamped point.
    float Angle() const { return m_angle; }

    static void Describe(engine::TypeBuilder<CircleClamp>& t);

    float m_clampRadius = 0.5f;  ///< world units

private:
    engine::Vec3 m_clampOffset{0.0f};  // kept for the data's sake; nothing reads it
    engine::Vec3 m_referenceVector{0.0f, 1.0f, 0.0f};  // the direction of angle 0
    float m_angle = 0.0f;
};

}  // namespace Fighters
