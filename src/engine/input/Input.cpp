/*
 * Collects raw pointer and key events in a queue and, once per Input stage, replays them in order.
 * The replay updates the held pointers, the primary pointer, the key masks and the one-frame
 * flags, and at the same time queues pointer events for the UI and builds the steps for the
 * gestures. The UI handles its events first, and the gesture listeners run last. The getters read
 * what the latest replay left behind, so a pushed event shows up in them only after the next Input
 * stage.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Input::Input(Runtime& runtime) : m_runtime(runtime), m_ui(&runtime.Get<UiSystem>()) {
    runtime.AddHook(FrameStage::Input, [this] { Process(); });
}

Input::~Input() = default;

void Input::Push(Kind kind, int pointerId, Vec2 position) {
    // Refused at the door, because the position would otherwise reach the stored positions, the UI
    // hit test and the finger deltas.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        log::Error(Format("Input: pointer {0} event at a non-finite position dropped.", pointerId));
        return;
    }
    m_queue.push_back(RawEvent{kind, pointerId, position});
}

void Input::PushPointerDown(int pointerId, Vec2 screenPosition) { Push(Kind::Down, pointerId, screenPosition); }
void Input::PushPointerMove(int pointerId, Vec2 screenPosition) { Push(Kind::Move, pointerId, screenPosition); }
void Input::PushPointerUp(int pointerId, Vec2 screenPosition) { Push(Kind::Up, pointerId, screenPosition); }
void Input::PushBack() { m_queue.push_back(RawEvent{Kind::Back, 0, Vec2(0.0f)}); }

void Input::PushDebugKey() { m_queue.push_back(RawEvent{Kind::DebugKey, 0, Vec2(0.0f)}); }

namespace {
// The bit of a letter key; 0 for anything else.
std::uint32_t KeyBit(char letter) {
    // Upper case is folded to lower case so both share one bit: 'C' becomes 'c', which is 1 << 2,
    // or 4.
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    return (letter >= 'a' && letter <= 'z') ? (1u << (letter - 'a')) : 0u;
}
}  // namespace

void Input::PushKey(char letter, bool down) {
    if (!KeyBit(letter)) {
        log::Warning(Format("Input: key event for '{0}', which is not a letter, dropped.", std::string(1, letter)));
        return;
    }
    // For key events pointerId carries the letter's bit, not a pointer; Process reads it back as a
    // mask. The highest bit, for 'z', is 25, so it fits an int.
    m_queue.push_back(RawEvent{down ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(KeyBit(letter)), Vec2(0.0f)});
}

// A character that is not a letter has the mask 0, so these three read false for it.
bool Input::GetKeyDown(char letter) const { return (m_keysDown & KeyBit(letter)) != 0; }
bool Input::GetKeyUp(char letter) const { return (m_keysUp & KeyBit(letter)) != 0; }
bool Input::GetKey(char letter) const { return (m_keysHeld & KeyBit(letter)) != 0; }

bool Input::GetPointerDown(int button) const { return button == 0 && m_primaryDown; }

bool Input::GetPointerUp(int button) const { return button == 0 && m_primaryUp; }

Vec2 Input::PointerPosition(int pointerId) const {
    // Releasing a pointer leaves its entry in place, so the last position stays readable after it
    // goes up.
    auto it = m_positions.find(pointerId);
    return it == m_positions.end() ? Vec2(0.0f) : it->second;
}

bool Input::IsPointerHeld(int pointerId) const {
    return std::find(m_held.begin(), m_held.end(), pointerId) != m_held.end();
}

void Input::Process() {
    // The one-frame state is cleared here and not at the end of the pass, so it stays readable for
    // the rest of the frame, until the next Input stage.
    m_primaryDown = m_primaryUp = m_backPressed = m_debugKeyPressed = false;
    m_keysDown = m_keysUp = 0;
    std::vector<RawEvent> events;
    // Emptying the queue up front means an event pushed by a listener during this pass waits for
    // the next one, and events is not changed while it is being iterated.
    events.swap(m_queue);
    std::vector<FingerGestures::Step> steps;
    // Ends a press for a real up and for a repeated down alike, so held list, primary state, UI
    // and gestures stay in step.
    auto release = [&](int id, Vec2 position) {
        std::erase(m_held, id);
        m_positions[id] = position;
        if (m_hasPrimary && m_primary == id) {
            m_primaryUp = true;
            m_hasPrimary = false;
        }
        m_ui->QueuePointerEvent(UiPointerAction::Up, id, position);
        steps.push_back({FingerGestures::Kind::Up, id, position, false});
    };
    for (const RawEvent& e : events) {
        switch (e.kind) {
            case Kind::Back: m_backPressed = true; break;
            case Kind::DebugKey: m_debugKeyPressed = true; break;
            case Kind::KeyDown: {
                const auto bit = static_cast<std::uint32_t>(e.pointerId);
                // A repeated down for a key already held sets no new down bit. A key pressed and
                // released within one frame sets both its down and up bits, while its held bit
                // ends clear.
                if (!(m_keysHeld & bit)) m_keysDown |= bit;
                m_keysHeld |= bit;
                break;
            }
            case Kind::KeyUp: {
                const auto bit = static_cast<std::uint32_t>(e.pointerId);
                if (m_keysHeld & bit) m_keysUp |= bit;
                m_keysHeld &= ~bit;
                break;
            }
            case Kind::Down: {
                if (IsPointerHeld(e.pointerId)) {
                    log::Warning(Format("Input: pointer {0} went down while already down; the first press ends there.",
                                        e.pointerId));
                    release(e.pointerId, e.position);
                }
                // A new primary pointer only when no pointer is held: lifting the first of two fingers leaves
                // none primary until all are up.
                const bool becomesPrimary = !m_hasPrimary && m_held.empty();
                // Added only after becomesPrimary is worked out, since that test needs the held
                // list without this pointer.
                m_held.push_back(e.pointerId);
                m_positions[e.pointerId] = e.position;
                if (becomesPrimary) {
                    m_hasPrimary = true;
                    m_primary = e.pointerId;
                    m_primaryDown = true;
                }
                // Whether it started over the UI is judged before the UI reacts to this press.
                const bool overGui = m_ui->IsPointerOverUi(e.position);
                m_ui->QueuePointerEvent(UiPointerAction::Down, e.pointerId, e.position);
                steps.push_back({FingerGestures::Kind::Down, e.pointerId, e.position, overGui});
                break;
            }
            case Kind::Move: {
                m_positions[e.pointerId] = e.position;
                if (!IsPointerHeld(e.pointerId)) break;
                m_ui->QueuePointerEvent(UiPointerAction::Move, e.pointerId, e.position);
                steps.push_back({FingerGestures::Kind::Move, e.pointerId, e.position, false});
                break;
            }
            case Kind::Up: {
                if (!IsPointerHeld(e.pointerId)) {
                    log::Warning(Format("Input: pointer {0} went up without going down; ignored.", e.pointerId));
                    break;
                }
                release(e.pointerId, e.position);
                break;
            }
        }
    }
    // All events have been applied by now, so listeners see the state at the end of the batch: for
    // a tap that starts and ends in one frame, IsPointerHeld is already false when OnFingerDown
    // fires.
    m_ui->ProcessPointerEvents();
    m_gestures.Run(m_runtime.Time().UnscaledDeltaTime(), steps);
}

}  // namespace engine
