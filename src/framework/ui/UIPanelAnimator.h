#pragma once
// The animator driver shared by panels and animated widgets: a show and a hide config, and the parameters and
// states every panel and widget animation graph carries.
#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"

namespace Korvo::Core::UI {

/// A plain record (not a component), held in lists by panels and singly by widgets.
class UIPanelAnimator {
public:
    enum class MoveHorizontalAlign : std::int32_t { Center = 0, Left = 1, Right = 2 };
    enum class MoveVerticalAlign : std::int32_t { Center = 0, Top = 1, Bottom = 2 };

    // Parameters and states of the animation graph.
    static constexpr std::string_view kUseInstance = "use_instance";         ///< bool
    static constexpr std::string_view kHorizontalAlign = "horizontal_align"; ///< int, MoveHorizontalAlign
    static constexpr std::string_view kVerticalAlign = "vertical_align";     ///< int, MoveVerticalAlign
    static constexpr std::string_view kUseScale = "use_scale";               ///< bool
    static constexpr std::string_view kPlayShow = "play_show";               ///< trigger
    static constexpr std::string_view kPlayHide = "play_hide";               ///< trigger
    static constexpr std::string_view kShowState = "ui_panel_anim_show";     ///< layer 0: fully shown
    static constexpr std::string_view kHideState = "ui_panel_anim_hide";     ///< layer 0: fully hidden

    /// How one show or hide plays.
    class Config {
    public:
        static void Describe(engine::TypeBuilder<Config>& t);

        /// Seconds of game time after the show or hide started before this animator starts; default 0.
        float Delay() const { return m_delay; }
        /// Animator speed while the animation plays; default 1 (0 or below plays at 0.01).
        float Speed() const { return m_speed; }
        /// Ask the graph for its instant variant; default false.
        bool UseInstance() const { return m_useInstance; }
        /// Ask the graph to animate scale; default false.
        bool UseScale() const { return m_useScale; }
        MoveHorizontalAlign HorizontalAlign() const { return m_horizontalAlign; }
        MoveVerticalAlign VerticalAlign() const { return m_verticalAlign; }

    private:
        float m_delay = 0.0f;
        float m_speed = 1.0f;
        bool m_useInstance = false;
        bool m_useScale = false;
        MoveHorizontalAlign m_horizontalAlign = MoveHorizontalAlign::Center;
        MoveVerticalAlign m_verticalAlign = MoveVerticalAlign::Center;
    };

    static void Describe(engine::TypeBuilder<UIPanelAnimator>& t);

    const Config& ShowConfig() const { return m_showConfig; }
    const Config& HideConfig() const { return m_hideConfig; }
    /// The animator of the visual; nullptr when missing (never set, or destroyed).
    engine::Animator* GetAnimator() const { return m_animator.Get(); }
    bool HasAnimator() const { return m_animator.Get() != nullptr; }

    /// Steps the animator by zero time, sets speed (0 when instant), "use_instance", the aligns and "use_scale"
    /// from the show config, resets "play_hide" and sets "play_show". Does nothing without an animator.
    void PlayShow(bool showInstant = false);
    /// The same with the hide config and the two triggers swapped.
    void PlayHide(bool hideInstant = false);
    /// True when the animator's layer-0 state is "ui_panel_anim_show"; false without an animator.
    bool IsShow() const;
    /// True when the animator's layer-0 state is "ui_panel_anim_hide"; false without an animator.
    bool IsHide() const;
    /// What the show waits for: IsShow(), or true when the animator is missing (nothing to wait for).
    bool ReachedShow() const { return !HasAnimator() || IsShow(); }
    /// What the hide waits for: IsHide(), or true when the animator is missing.
    bool ReachedHide() const { return !HasAnimator() || IsHide(); }
    /// Points the record at an animator (code-built panels; templates set it through the field).
    void SetAnimator(engine::Animator* animator) { m_animator = animator; }

private:
    void Play(const Config& config, bool instant, std::string_view resetTrigger, std::string_view setTrigger);

    engine::Handle<engine::Animator> m_animator;
    Config m_showConfig;
    Config m_hideConfig;
};

}  // namespace Korvo::Core::UI

template <>
struct engine::EnumNames<Korvo::Core::UI::UIPanelAnimator::MoveHorizontalAlign> {
    static std::span<const EnumName> Get();
};
template <>
struct engine::EnumNames<Korvo::Core::UI::UIPanelAnimator::MoveVerticalAlign> {
    static std::span<const EnumName> Get();
};
