#pragma once
// The loading overlay: shown while a module loads and shows, its visual (a darkened background and a spinning
// indicator) comes up only after the panel has been up for a delay, and once up stays for a minimum time, so a
// short load shows nothing and a long one never flickers.
#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Dizo::UI::MessageBoards {

/// Times are game time (the scaled clock), so they stretch in slow motion.
class LoadingPanel : public ::Korvo::Core::UI::UIPanel {
public:
    /// Seconds of the background fade-in once the visual comes up.
    static constexpr float SHOW_ANIM_DURATION_SEC = 0.2f;

    static void Describe(engine::TypeBuilder<LoadingPanel>& t);

    /// True until the visual comes up, false from then until m_minShowLoadingDuration has passed, then true.
    engine::ReadOnlyReactiveProperty<bool> CanHide() const { return m_canHide.AsReadOnly(); }
    /// True 0.1 s after the visual came up; false when the panel hides after its visual had come up.
    engine::Observable<bool> TriggerVisual() const { return m_triggerVisual.AsObservable(); }
    /// True once the visual has come up (never reset).
    bool IsLoadingShown() const { return m_showLoading; }

    /// Does nothing unless the state is Show or Showing; brings the visual up at the first tick at or after
    /// m_delayBeforeShow, and lets the panel hide at the first tick at or after m_minShowLoadingDuration more.
    void Tick() override;
    /// The base show, then the indicator off, the background transparent and the start time taken.
    void ShowPanel(bool showInstant = false) override;
    /// The base hide, then the spin stopped and TriggerVisual(false) when the visual had come up.
    void HidePanel(bool hideInstant = false) override;

private:
    void ShowLoadingVisual(float now);
    float Now() const;

    engine::Handle<engine::Image> m_bgImage;               ///< the darkening background; its alpha is animated
    engine::Handle<engine::SceneObject> m_loadingTransform; ///< the spinning indicator
    float m_delayBeforeShow = 0.5f;         ///< seconds of game time from the show to the visual
    float m_minShowLoadingDuration = 0.5f;  ///< seconds the visual stays at least before the panel may hide
    engine::Vec3 m_currRotation{0.0f};      ///< kept for the content format; nothing reads it
    float m_panelStartTime = 0.0f;          ///< game time of the show
    float m_showLoadingStartTime = 0.0f;    ///< game time the visual came up
    bool m_showLoading = false;
    engine::BoolReactiveProperty m_canHide{true};
    engine::Subject<bool> m_triggerVisual;
};

}  // namespace Dizo::UI::MessageBoards
