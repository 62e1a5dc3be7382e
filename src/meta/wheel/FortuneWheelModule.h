#pragma once
// The fortune-wheel feature module ("FortuneWheelModule"): its saved record, the module and its UI, the show
// validator, the debug page and the installer asset; the relay of the wheel animator's hide clip; and the clock
// every free-spin wait is measured on.
#include <optional>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/TimeSpan.h"
#include "modules/base/Module.h"
#include "modules/debug/ModuleDebugShow.h"
#include "modules/loading/ModuleInstallers.h"
#include "modules/model/common/DataModel.h"
#include "modules/ui/depended/DependedUi.h"

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}

namespace Korvo::Modules::FortuneWheel {

class WheelGiftConfigs;

/// The module's name, which is also its class name.
inline constexpr const char* kFortuneWheelModuleName = "FortuneWheelModule";

/// The wheel's saved record: the wheel set in use. Nothing writes it, so a fresh install uses set 0.
struct Data {
    int CurrentConfigIndex = 0;

    static void Describe(engine::TypeBuilder<Data>& t) {
        t.Name("Korvo.Modules.FortuneWheel.Data");
        t.Property("CurrentConfigIndex", &Data::CurrentConfigIndex);
    }
};

/// Saved under "Korvo.Modules.FortuneWheel.DataModel".
class DataModel final : public ::Modules::Core::Modules::Scripts::Model::Common::DataModel<Data> {
public:
    static void Describe(engine::TypeBuilder<DataModel>& t) {
        t.Name("Korvo.Modules.FortuneWheel.DataModel").Base<::Modules::Core::Modules::Scripts::Model::Common::DataModel<>>();
    }
};

/// The device's local clock, which every free-spin wait is measured on. Tests freeze it; scripts move it on.
class WheelClock {
public:
    /// The frozen time when one is set, else the machine's local time plus the offset.
    framework::DateTime Now() const;
    /// From now on Now() answers `at` until Advance or Unfreeze.
    void Freeze(framework::DateTime at) { m_frozen = at; }
    void Unfreeze() { m_frozen.reset(); }
    /// Moves the clock by `span` (negative: back), frozen or not.
    void Advance(framework::TimeSpan span);

    static void Describe(engine::TypeBuilder<WheelClock>& t) { t.Name("Korvo.Modules.FortuneWheel.WheelClock"); }

private:
    std::optional<framework::DateTime> m_frozen;
    framework::TimeSpan m_offset;
};

class FortuneWheelModule final : public ::Modules::Core::Modules::Scripts::Base::Module {
public:
    static void Describe(engine::TypeBuilder<FortuneWheelModule>& t);
};

/// Lets the wheel show whatever the arguments.
class Validator final : public ::Modules::Core::Modules::Scripts::Base::ModuleShowValidator {
public:
    bool CanShow(const ::Modules::Core::Modules::Scripts::Base::BaseModule::ArgsPtr& args) override;
    static void Describe(engine::TypeBuilder<Validator>& t);

private:
    // Injected as the module's loading config hands them over; the answer needs none of them.
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;
    WheelGiftConfigs* m_wheelGiftConfigs = nullptr;
    DataModel* m_dataModel = nullptr;
};

namespace Ui {
/// Follows the module and shows its start panel.
class FortuneWheelUi final : public ::Modules::Core::Modules::Scripts::UI::ModuleUi<FortuneWheelModule> {
public:
    static void Describe(engine::TypeBuilder<FortuneWheelUi>& t);
};
}  // namespace Ui

namespace Debug {
/// The console page with the option "FortuneWheelShow" (category "Modules").
class FortuneDebugShow final : public ::Modules::Core::Modules::Scripts::Debug::ModuleDebugShow {
public:
    /// Shows "FortuneWheelModule" without arguments.
    void FortuneWheelShow();
    static void Describe(engine::TypeBuilder<FortuneDebugShow>& t);

protected:
    std::vector<engine::DebugOption> Options() override;
};
}  // namespace Debug

/// The module's installer asset: the wheel's record, the debug page, and the wheel clock and the shop's random
/// source unless they are bound.
class Installer final : public ::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<Installer>& t);
};

/// Sits on the wheel's main animator; the hide clip calls OnAnimationHideFinished as an animation event.
class FortuneWheelAnimatorEvents final : public engine::Component {
public:
    engine::ListenerList<> EventAnimationHideFinished;
    /// Raises EventAnimationHideFinished (nothing without listeners).
    void OnAnimationHideFinished();

    static void Describe(engine::TypeBuilder<FortuneWheelAnimatorEvents>& t);
};

}  // namespace Korvo::Modules::FortuneWheel
