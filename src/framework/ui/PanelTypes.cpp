/*
 * Runs TypeOf for the panel system's classes purely for its effect of registering them; the
 * results are dropped. A further class that content is to name gets its line in the same list.
 */
#include "framework/ui/PanelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/catalogue/AssetsProvider.h"
#include "framework/ui/AnimatorControllerSource.h"
#include "framework/ui/CoreUIConfig.h"
#include "framework/ui/PanelLayer.h"
#include "framework/ui/UIInstaller.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelAnimator.h"
#include "framework/ui/UIPanelData.h"

namespace Korvo::Core::UI {

void RegisterPanelTypes() {
    namespace Commands = Korvo::Modules::Core::Ui::Scripts::Commands;
    using engine::TypeOf;
    TypeOf<AnimatorControllerSource>();
    TypeOf<UIPanelData>();
    TypeOf<UIPanelAnimator::Config>();
    TypeOf<UIPanelAnimator>();
    TypeOf<UIPanel>();
    TypeOf<PanelLayer>();
    TypeOf<UIManager>();
    TypeOf<CoreUIConfig>();
    TypeOf<Main::Installer>();
    TypeOf<Korvo::Modules::Core::Catalogue::Assets::AssetsProvider>();
    // The commands live in another namespace, reached through the alias above. PanelCommand is the
    // base of the six after it, which are the ones UIInstaller binds factories for.
    TypeOf<Commands::PanelCommand>();
    TypeOf<Commands::ShowPanelCommand>();
    TypeOf<Commands::HidePanelCommand>();
    TypeOf<Commands::UnloadPanelCommand>();
    TypeOf<Commands::UpdatePanelCommand>();
    TypeOf<Commands::LoadPanelCommand>();
    TypeOf<Commands::ChangePanelCommand>();
}

}  // namespace Korvo::Core::UI
