#pragma once
// Loads a panel template without showing it; the load is kept, so a later show finds it loaded.
#include "engine/di/Container.h"
#include "framework/ui/commands/PanelCommand.h"

namespace Korvo::Modules::Core::Catalogue::Assets {
class AssetsProvider;
}

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

class LoadPanelCommand final : public PanelCommand {
public:
    using Factory = engine::Factory<LoadPanelCommand, std::string>;

    explicit LoadPanelCommand(std::string panelGuid);

    static void Describe(engine::TypeBuilder<LoadPanelCommand>& t);

protected:
    void Start() override;

private:
    Korvo::Modules::Core::Catalogue::Assets::AssetsProvider* m_assetsProvider = nullptr;  // injected
};

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
