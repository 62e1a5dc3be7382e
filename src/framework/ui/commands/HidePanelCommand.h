#pragma once
// Plays a panel's hide and, once its state is Hide, unloads it; completes with the unload's result.
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/commands/PanelCommand.h"
#include "framework/ui/commands/UnloadPanelCommand.h"

namespace Korvo::Core::UI {
class UIManager;
}

namespace Korvo::Modules::Core::Catalogue::Assets {
class AssetsProvider;
}

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

class HidePanelCommand final : public PanelCommand {
public:
    using Factory = engine::Factory<HidePanelCommand, Korvo::Core::UI::UIPanel*, bool>;

    HidePanelCommand(Korvo::Core::UI::UIPanel* panel, bool isInstanceAnim);
    ~HidePanelCommand() override;

    static void Describe(engine::TypeBuilder<HidePanelCommand>& t);

    /// Raised when the panel has been unloaded, just before the command completes true; also for a hide cancelled
    /// after its start (which completed false when cancelled), since its panel goes all the same.
    engine::ListenerList<> PanelUnloadedEvent;

protected:
    void Start() override;

private:
    void CheckState();

    bool m_isInstanceAnim;
    Korvo::Modules::Core::Catalogue::Assets::AssetsProvider* m_assetsProvider = nullptr;  // injected, unused
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;                                // injected, unused
    UnloadPanelCommand::Factory* m_unloadPanelCommandFactory = nullptr;                    // injected
    engine::Disposable m_disposable;
    bool m_unloading = false;
};

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
