/*
 * Panels are shown and hidden by writing alpha, interactability and raycast blocking on one canvas
 * group, so their objects stay active throughout. CoinAwardPanel adds its text after the base
 * show, and its close button leads back to the base hide.
 */
#include "publisher/tool/UIBase.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace ZORIDE {

void UIBase::Describe(engine::TypeBuilder<UIBase>& t) { t.Name("ZORIDE.UIBase").Base<engine::Component>(); }

engine::CanvasGroup* UIBase::Group() {
    if (!m_groupLooked) {
        // Set before the lookup, so an object without a canvas group logs the error once instead
        // of on each Show and Hide.
        m_groupLooked = true;
        canvasGroup = Object().GetComponent<engine::CanvasGroup>();
        if (!canvasGroup.Get())
            engine::log::Error("ERROR: UIBase: " + Object().Name() + " has no CanvasGroup! It cannot be shown or hidden.");
    }
    return canvasGroup.Get();
}

void UIBase::Show(const std::string&) {
    if (engine::CanvasGroup* g = Group()) {
        g->SetAlpha(1.0f);
        g->SetInteractable(true);
        g->SetBlocksRaycasts(true);
    }
    // Set outside the group check: IsEnable reports the last call made, even when there was no
    // group to change.
    isEnable = true;
}

void UIBase::Hide() {
    if (engine::CanvasGroup* g = Group()) {
        g->SetAlpha(0.0f);
        g->SetInteractable(false);
        g->SetBlocksRaycasts(false);
    }
    isEnable = false;
}

void CoinAwardPanel::Describe(engine::TypeBuilder<CoinAwardPanel>& t) {
    t.Name("ZORIDE.CoinAwardPanel").Base<UIBase>();
    t.Field("m_AwardText", &CoinAwardPanel::m_AwardText);
    t.Field("m_closeButton", &CoinAwardPanel::m_closeButton);
}

void CoinAwardPanel::Start() {
    if (engine::Button* close = m_closeButton.Get()) close->OnClick().AddListener([this] { Hide(); }, this);
}

void CoinAwardPanel::Show(const std::string& data) {
    UIBase::Show(data);
    if (engine::Text* text = m_AwardText.Get()) text->SetText(data);
}

}  // namespace ZORIDE
