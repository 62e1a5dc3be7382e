#pragma once
// Pointer events of the UI and the interfaces that receive them. A component that also derives from one of the
// handler interfaces gets that event; each event goes to the nearest handler of its kind on the object hit or
// one of its parents (active and enabled components only, the first such component on an object).
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

/// One pointer's state as an event reports it. Positions are screen pixels (origin bottom-left, y up).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};       ///< where the pointer is now
    Vec2 delta{0.0f};          ///< moved since the previous event of this pointer
    Vec2 pressPosition{0.0f};  ///< where it went down
    bool dragging = false;     ///< a drag has begun on this press
    /// The top object under the pointer for this event (nullptr over nothing); valid during the call only.
    SceneObject* hitObject = nullptr;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

/// Sent to the handler that was found when the pointer went down, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

/// A click: the pointer went down and came up over the same handler (and no drag of another object began).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

/// Sent once the pressed pointer has moved past the drag threshold, to the handler found at the press.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

/// Sent on every move while dragging (the first right after OnBeginDrag).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
