#pragma once
// A hint message that pops up at a point of the canvas and tells its caller when its show animation is over.
// Nothing in the game shows one yet.
#include <functional>
#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace UIPickupMessage {

/// One message: its text, colour and place on the canvas (x and y of the anchored position are used).
struct MessageItem {
    std::string Text;
    engine::Color Color{1.0f};
    engine::Vec3 CanvasPosition{0.0f};

    static void Describe(engine::TypeBuilder<MessageItem>& t);
};

class UIHintMessage final : public engine::Component {
public:
    /// The animator trigger that plays the show (the animator's hash of "show").
    static int ShowId();

    /// Stores the callback, places the message, writes its text in its colour and plays "show".
    void ShowMessage(const MessageItem& item, std::function<void(const MessageItem&)> eventFinished);
    /// Plays "show" again.
    void PlayShowAnimation();
    /// Called by the show animation's end: the stored callback gets the message.
    void OnAnimationShowFinished();
    /// The animator keeps its state while the object is off.
    void Awake() override;

    static void Describe(engine::TypeBuilder<UIHintMessage>& t);

private:
    engine::Handle<engine::Text> m_messageText;
    engine::Handle<engine::Animator> m_animator;
    std::function<void(const MessageItem&)> m_eventFinished;
    MessageItem m_item;
};

}  // namespace UIPickupMessage
