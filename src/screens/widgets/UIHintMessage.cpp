/*
 * Writes one message into a text, triggers its animation and calls back with the message when the
 * animation ends. ShowMessage stores the callback and the item before it sets the trigger; the end
 * comes in through OnAnimationShowFinished, registered by name for animation events. Both stay
 * stored afterwards, so a replay through PlayShowAnimation reports the same message again.
 */
#include "screens/widgets/UIHintMessage.h"

#include "engine/anim/AnimationEventMethods.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UIPickupMessage {

void MessageItem::Describe(engine::TypeBuilder<MessageItem>& t) {
    t.Name("UIPickupMessage.MessageItem");
    t.Field("Text", &MessageItem::Text);
    t.Field("Color", &MessageItem::Color);
    t.Field("CanvasPosition", &MessageItem::CanvasPosition);
}

void UIHintMessage::Describe(engine::TypeBuilder<UIHintMessage>& t) {
    t.Name("UIPickupMessage.UIHintMessage").Base<engine::Component>();
    t.Field("m_messageText", &UIHintMessage::m_messageText);
    t.Field("m_animator", &UIHintMessage::m_animator);
    engine::AnimationEventMethods::Add(t, "OnAnimationShowFinished", &UIHintMessage::OnAnimationShowFinished);
}

int UIHintMessage::ShowId() {
    // The hash is computed on the first call and reused from then on.
    static const int id = engine::Animator::StringToHash("show");
    return id;
}

void UIHintMessage::Awake() {
    if (engine::Animator* animator = m_animator.Get()) animator->SetKeepAnimatorStateOnDisable(true);
}

void UIHintMessage::ShowMessage(const MessageItem& item, std::function<void(const MessageItem&)> eventFinished) {
    // There is one slot: a new message replaces the stored callback and item even if the earlier
    // one has not finished.
    m_eventFinished = std::move(eventFinished);
    m_item = item;
    if (auto* rect = Object().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(engine::Vec2(item.CanvasPosition.x, item.CanvasPosition.y));
    if (engine::Text* text = m_messageText.Get()) {
        text->SetText(item.Text);
        text->SetColor(item.Color);
    }
    PlayShowAnimation();
}

void UIHintMessage::PlayShowAnimation() {
    if (engine::Animator* animator = m_animator.Get()) animator->SetTrigger(ShowId());
}

void UIHintMessage::OnAnimationShowFinished() {
    // Calling an empty std::function throws, so this test is what lets a caller pass no callback.
    if (m_eventFinished) m_eventFinished(m_item);
}

}  // namespace UIPickupMessage
