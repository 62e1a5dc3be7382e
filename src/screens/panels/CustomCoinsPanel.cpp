/*
 * Adds the game's feedback to the inherited coin counter through two overridden hooks: one for a
 * coin landing, one for a change that was not announced. It keeps no coin count of its own.
 */
#include "screens/panels/CustomCoinsPanel.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Text.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"

namespace Modules::Core::Modules::Scripts::UI::Panels {

void CustomCoinsPanelData::Describe(engine::TypeBuilder<CustomCoinsPanelData>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.Panels.CustomCoinsPanel.CoinsPanelData").Base<Korvo::Core::UI::UIPanelData>();
}

void CustomCoinsPanel::Describe(engine::TypeBuilder<CustomCoinsPanel>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.Panels.CustomCoinsPanel").Base<Korvo::Core::UI::UIPanel>();
    DescribeCounter(t);
    t.Field("m_coinsPanelAnimator", &CustomCoinsPanel::m_coinsPanelAnimator);
    t.Field("m_writeOffValue", &CustomCoinsPanel::m_writeOffValue);
    t.Field("m_writeOff", &CustomCoinsPanel::m_writeOff);
    t.Inject(&CustomCoinsPanel::m_instances);
    t.Inject(&CustomCoinsPanel::m_haptics);
}

// Read back from the text widget, so an empty slot gives an empty string.
std::string CustomCoinsPanel::WriteOffText() const {
    const engine::Text* text = m_writeOffValue.Get();
    return text ? text->GetText() : std::string();
}

// The coin's share is ignored: a large one sounds and feels like a small one.
void CustomCoinsPanel::OnCoinLanded(double) {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::MONEY_COLLECT);
    if (m_haptics) m_haptics->Impact(engine::HapticImpact::Light);
}

// Only a fall counts. Settled 500 and value 450 give 50 and the text "-50"; value 520 gives -20
// and returns, leaving the old text. The text is set before the trigger, so the animation starts
// with the new amount.
void CustomCoinsPanel::OnUnannouncedChange(double settled, double value) {
    const double spent = settled - value;
    if (spent <= 0.0) return;
    if (engine::Text* text = m_writeOffValue.Get()) text->SetText(engine::Format("-{0}", spent));
    if (engine::Animator* animator = m_coinsPanelAnimator.Get()) animator->SetTrigger(m_writeOff);
}

}  // namespace Modules::Core::Modules::Scripts::UI::Panels
