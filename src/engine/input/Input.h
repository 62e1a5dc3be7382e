#pragma once
// The input runtime service (rt.Get<Input>()): raw pointer and key events pushed by the backend or a test,
// turned once a frame (in the Input stage) into per-frame state, UI pointer events and finger gestures.
//
// Positions are screen pixels with the origin at the bottom-left corner, y up (the UI's convention). Pointer
// ids: touches are 0 and up, the mouse is kMousePointerId.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/FingerGestures.h"

namespace engine {

class Runtime;
class UiSystem;

class Input {
public:
    static constexpr int kMousePointerId = -1;

    explicit Input(Runtime& runtime);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // ---- raw events: handled in the next Input stage, in the order pushed ----

    /// A second down for a pointer already down first ends the earlier press there (with a warning).
    void PushPointerDown(int pointerId, Vec2 screenPosition);
    /// Moves of a pointer that is not down only update its position (a hovering mouse).
    void PushPointerMove(int pointerId, Vec2 screenPosition);
    /// An up for a pointer that is not down is dropped with a warning.
    void PushPointerUp(int pointerId, Vec2 screenPosition);
    /// The Back key (Android Back; Escape on a desktop).
    void PushBack();
    /// The debug console's key (F1 on a desktop).
    void PushDebugKey();
    /// A letter key of a keyboard ('a' to 'z', either case) going down or up: the desktop's debug keys. Other
    /// characters are dropped with a warning.
    void PushKey(char letter, bool down);

    // ---- this frame's state ----

    /// True only in the frame the primary pointer went down. The primary pointer is the one that goes down while
    /// no pointer is held (mouse button or first touch); `button` 0 asks for it, any other value reads false.
    bool GetPointerDown(int button = 0) const;
    /// True only in the frame the primary pointer went up.
    bool GetPointerUp(int button = 0) const;
    /// The pointer's last known position; (0, 0) for a pointer never seen.
    Vec2 PointerPosition(int pointerId) const;
    bool IsPointerHeld(int pointerId) const;
    /// True only in the frame the Back key was pressed.
    bool BackPressedThisFrame() const { return m_backPressed; }
    /// True only in the frame the debug console's key was pressed.
    bool DebugKeyPressedThisFrame() const { return m_debugKeyPressed; }
    /// True only in the frame the letter key went down (up); GetKey while it is held.
    bool GetKeyDown(char letter) const;
    bool GetKeyUp(char letter) const;
    bool GetKey(char letter) const;

    FingerGestures& Gestures() { return m_gestures; }
    const FingerGestures& Gestures() const { return m_gestures; }

private:
    enum class Kind : std::uint8_t { Down, Move, Up, Back, KeyDown, KeyUp, DebugKey };
    struct RawEvent {
        Kind kind;
        int pointerId;
        Vec2 position;
    };
    void Push(Kind kind, int pointerId, Vec2 position);
    void Process();

    Runtime& m_runtime;
    UiSystem* m_ui;
    FingerGestures m_gestures;
    std::vector<RawEvent> m_queue;
    std::unordered_map<int, Vec2> m_positions;
    std::vector<int> m_held;
    int m_primary = 0;
    bool m_hasPrimary = false;
    bool m_primaryDown = false;
    bool m_primaryUp = false;
    bool m_backPressed = false;
    bool m_debugKeyPressed = false;
    // Bit k stands for the letter 'a' + k.
    std::uint32_t m_keysHeld = 0;
    std::uint32_t m_keysDown = 0;
    std::uint32_t m_keysUp = 0;
};

}  // namespace engine
