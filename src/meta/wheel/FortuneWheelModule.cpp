/*
 * Wires the fortune wheel into the module framework and supplies its clock. The installer binds
 * the saved record, the debug page, the clock and the random source; the debug page asks the
 * modules controller to show the wheel by name. Separately, the animator component turns an
 * animation event into a listener call when the hide clip ends.
 */
#include "meta/wheel/FortuneWheelModule.h"

#include "engine/anim/AnimationEventMethods.h"
#include "engine/di/Container.h"
#include "meta/shop/random/RandomSource.h"
#include "meta/wheel/WheelGiftConfigs.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/user/User.h"

namespace Korvo::Modules::FortuneWheel {

framework::DateTime WheelClock::Now() const {
    // A frozen time is answered as it stands, without the offset.
    if (m_frozen) return *m_frozen;
    return framework::DateTime::Now() + m_offset;
}

// Moves either the frozen time or the offset, never both. A clock frozen at 10:00 and advanced by
// two hours answers 12:00, but after Unfreeze that advance is gone and Now() is back to the
// machine's time plus the earlier offset. An advance made while unfrozen stays in the offset and
// adds up with later ones.
void WheelClock::Advance(framework::TimeSpan span) {
    if (m_frozen)
        m_frozen = *m_frozen + span;
    else
        m_offset = m_offset + span;
}

void FortuneWheelModule::Describe(engine::TypeBuilder<FortuneWheelModule>& t) {
    t.Name("Korvo.Modules.FortuneWheel.FortuneWheelModule").Base<::Modules::Core::Modules::Scripts::Base::Module>();
}

bool Validator::CanShow(const ::Modules::Core::Modules::Scripts::Base::BaseModule::ArgsPtr&) { return true; }

void Validator::Describe(engine::TypeBuilder<Validator>& t) {
    t.Name("Korvo.Modules.FortuneWheel.Validator").Base<::Modules::Core::Modules::Scripts::Base::ModuleShowValidator>();
    t.Inject(&Validator::m_user);
    t.Inject(&Validator::m_wheelGiftConfigs);
    t.Inject(&Validator::m_dataModel);
}

void Ui::FortuneWheelUi::Describe(engine::TypeBuilder<FortuneWheelUi>& t) {
    t.Name("Korvo.Modules.FortuneWheel.Ui.FortuneWheelUi")
        .Base<::Modules::Core::Modules::Scripts::UI::ModuleUi<FortuneWheelModule>>();
}

void Debug::FortuneDebugShow::Describe(engine::TypeBuilder<FortuneDebugShow>& t) {
    t.Name("Korvo.Modules.FortuneWheel.Debug.FortuneDebugShow")
        .Base<::Modules::Core::Modules::Scripts::Debug::ModuleDebugShow>();
}

void Debug::FortuneDebugShow::FortuneWheelShow() {
    // Without a controller the option does nothing.
    if (auto* controller = ModulesController()) controller->TryShowModule(kFortuneWheelModuleName, nullptr);
}

std::vector<engine::DebugOption> Debug::FortuneDebugShow::Options() {
    // The callback captures this page by pointer, so the option must not be run after the page is
    // destroyed.
    return {engine::DebugOption{DebugCategory, "FortuneWheelShow", [this] { FortuneWheelShow(); }}};
}

void Installer::Describe(engine::TypeBuilder<Installer>& t) {
    t.Name("Korvo.Modules.FortuneWheel.Installer")
        .Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void Installer::InstallBindings(engine::Container& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    ::Modules::Core::Modules::Scripts::Model::Common::DataModel<>::BindData<DataModel>(container);
    InitDebug<Debug::FortuneDebugShow>();
    // A clock that is already bound is kept, so a test can bind its own beforehand. As a single
    // instance it shares one frozen time and one offset among those who resolve it.
    if (!container.HasBinding<WheelClock>()) container.Bind<WheelClock>().AsSingle();
    // The wheel draws through the shop's one random source (a test's scripted one when bound).
    if (!container.HasBinding<Shop::Random::IRandomSource>())
        container.Bind<Shop::Random::IRandomSource>().To<Shop::Random::RuntimeRandomSource>().AsSingle();
}

void FortuneWheelAnimatorEvents::OnAnimationHideFinished() {
    if (EventAnimationHideFinished.ListenerCount() > 0) EventAnimationHideFinished.Invoke();
}

void FortuneWheelAnimatorEvents::Describe(engine::TypeBuilder<FortuneWheelAnimatorEvents>& t) {
    t.Name("Korvo.Modules.FortuneWheel.FortuneWheelAnimatorEvents").Base<engine::Component>();
    // The string is the name under which the animation event finds the method, so it has to match
    // the clip even if the C++ method is renamed.
    engine::AnimationEventMethods::Add(t, "OnAnimationHideFinished", &FortuneWheelAnimatorEvents::OnAnimationHideFinished);
}

}  // namespace Korvo::Modules::FortuneWheel
