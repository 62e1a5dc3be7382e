/*
 * Drives an animation graph through its named parameters. PlayShow and PlayHide both go through
 * Play and differ only in the config they pass and in which trigger is cleared and which is set.
 * No progress is kept here: IsShow and IsHide ask the animator for its layer-0 state on each call,
 * so a caller polls them to learn when the animation has arrived. Play does not read the config's
 * delay, so a caller that wants it has to wait before calling.
 */
#include "framework/ui/UIPanelAnimator.h"

#include <array>

namespace Korvo::Core::UI {

void UIPanelAnimator::Config::Describe(engine::TypeBuilder<Config>& t) {
    t.Name("Korvo.Core.UI.UIPanelAnimator.Config");
    t.Field("m_delay", &Config::m_delay);
    t.Field("m_speed", &Config::m_speed);
    t.Field("m_useInstance", &Config::m_useInstance);
    t.Field("m_useScale", &Config::m_useScale);
    t.Field("m_horizontalAlign", &Config::m_horizontalAlign);
    t.Field("m_verticalAlign", &Config::m_verticalAlign);
}

void UIPanelAnimator::Describe(engine::TypeBuilder<UIPanelAnimator>& t) {
    t.Name("Korvo.Core.UI.UIPanelAnimator");
    t.Field("m_animator", &UIPanelAnimator::m_animator);
    t.Field("m_showConfig", &UIPanelAnimator::m_showConfig);
    t.Field("m_hideConfig", &UIPanelAnimator::m_hideConfig);
}

void UIPanelAnimator::PlayShow(bool showInstant) { Play(m_showConfig, showInstant, kPlayHide, kPlayShow); }

void UIPanelAnimator::PlayHide(bool hideInstant) { Play(m_hideConfig, hideInstant, kPlayShow, kPlayHide); }

void UIPanelAnimator::Play(const Config& config, bool instant, std::string_view resetTrigger,
                           std::string_view setTrigger) {
    engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    // Evaluates the current state before the parameters change, so a fresh animator is in its entry state.
    animator->Update(0.0f);
    // Instant wins over the config and gives 0. Otherwise 1.5 passes through unchanged, while 0 or
    // -2 becomes 0.01, so a non-instant animation still moves forward.
    const float speed = instant ? 0.0f : (config.Speed() > 0.0f ? config.Speed() : 0.01f);
    animator->SetSpeed(speed);
    animator->SetBool(kUseInstance, instant || config.UseInstance());
    animator->SetInteger(kHorizontalAlign, static_cast<int>(config.HorizontalAlign()));
    animator->SetInteger(kVerticalAlign, static_cast<int>(config.VerticalAlign()));
    animator->SetBool(kUseScale, config.UseScale());
    // Clearing the opposite trigger first keeps an earlier request that the graph has not yet
    // consumed from competing with this one.
    animator->ResetTrigger(resetTrigger);
    animator->SetTrigger(setTrigger);
}

bool UIPanelAnimator::IsShow() const {
    engine::Animator* animator = m_animator.Get();
    return animator && animator->IsInState(0, kShowState);
}

bool UIPanelAnimator::IsHide() const {
    engine::Animator* animator = m_animator.Get();
    return animator && animator->IsInState(0, kHideState);
}

}  // namespace Korvo::Core::UI

namespace engine {

std::span<const EnumName> EnumNames<Korvo::Core::UI::UIPanelAnimator::MoveHorizontalAlign>::Get() {
    // Static storage is required, because the returned span only points at the array. The numbers
    // must match the enumerators, which Play sends to the graph as integers.
    static constexpr std::array<EnumName, 3> kNames{{{0, "Center"}, {1, "Left"}, {2, "Right"}}};
    return kNames;
}

std::span<const EnumName> EnumNames<Korvo::Core::UI::UIPanelAnimator::MoveVerticalAlign>::Get() {
    static constexpr std::array<EnumName, 3> kNames{{{0, "Center"}, {1, "Top"}, {2, "Bottom"}}};
    return kNames;
}

}  // namespace engine
