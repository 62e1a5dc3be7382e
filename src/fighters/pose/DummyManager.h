#pragma once
// The pose touch driver: one finger on the screen selects and drags one pose handle of the player's rig. The
// first finger down is tracked until it is lifted, whether or not it hit a handle; other fingers are ignored
// meanwhile. The grab fixes the drag distance from the game camera; each update puts the handle where the
// finger's ray reaches that distance, through the handle's plane, clamp and minimum height.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/FingerGestures.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace Fighters {

class DummyController;
class IIKController;

class DummyManager final : public engine::Component {
public:
    static constexpr int FINGER_INDEX_DEFAULT = -5;  ///< no finger tracked

    /// Takes the rig's handles: each learns this driver and captures its offset from its bone.
    void Init(IIKController* controller);
    /// Hooks the driver to the global finger events (again: the earlier hooks are dropped first).
    void AddFingerEventListeners();
    void RemoveFingerEventListeners();
    void DeInit();

    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUpdate(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);
    /// A held handle switched off: it is let go without a release (its selection flag cleared directly).
    void OnDummyActiveChange(bool isActive);

    DummyController* SelectedDummy() const { return m_selectedDummy.Get(); }
    int FingerIndex() const { return m_fingerIndex; }
    float Distance() const { return m_distance; }
    const std::vector<engine::Handle<DummyController>>& Controllers() const { return m_controllers; }

    static void Describe(engine::TypeBuilder<DummyManager>& t);

    std::uint32_t m_hitMask = 1u << 15;  ///< the layers the touch ray hits (the "Handle" layer)
    /// The camera whose position gives the grab distance; the scene's main camera when unset.
    engine::Handle<engine::Camera> m_gameCamera;

protected:
    void OnDestroy() override;

private:
    engine::Camera* MainCamera() const;
    void Unhook(DummyController* handle);

    float m_distance = 2.0f;  // world units from the game camera
    engine::Handle<engine::Component> m_controller;  // the rig, as its component
    std::vector<engine::Handle<DummyController>> m_controllers;
    engine::Handle<DummyController> m_selectedDummy;
    int m_fingerIndex = FINGER_INDEX_DEFAULT;
    engine::ListenerToken m_activeToken = 0;
    engine::ListenerToken m_downToken = 0, m_updateToken = 0, m_upToken = 0;
};

}  // namespace Fighters
