/*
 * Fills a 3D holder with a model from an asset reference, but only while the current level is a
 * bonus level. ShowWidget checks the level kind and hands the load to TryLoadOrCallback, whose
 * callback sets up the holder; in other levels it turns to HideWidget, which empties the holder.
 */
#include "screens/widgets/VolumeUIObjectWidget.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "gamecore/levels/LevelInfo.h"
#include "gamecore/levels/LevelKinds.h"
#include "gamecore/levels/LevelLoader.h"
#include "modules/utils/AssetRefLoadExtension.h"
#include "screens/widgets/CustomUI3DObject.h"

namespace ProjectAssets::UI::Widgets {

void VolumeUIObjectWidget::Describe(engine::TypeBuilder<VolumeUIObjectWidget>& t) {
    t.Name("ProjectAssets.UI.Widgets.VolumeUIObjectWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_objectReference", &VolumeUIObjectWidget::m_objectReference);
    t.Field("m_ui3DObject", &VolumeUIObjectWidget::m_ui3DObject);
    t.InjectOptional(&VolumeUIObjectWidget::m_levelLoader);
    t.Inject(&VolumeUIObjectWidget::m_catalogue);
}

void VolumeUIObjectWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    const Korvo::GameCore::Gameplay::LevelLoader* loader = m_levelLoader.Get();
    // The loader is an optional injection, and a missing one counts as not being in a bonus level.
    const bool bonus = loader && Korvo::GameCore::Gameplay::LevelKinds::IsA(loader->CurrentLevel(),
                                                                   Korvo::GameCore::Gameplay::LevelKinds::kBonusLevelInfo);
    if (!bonus || !m_catalogue) {
        // The base show has already run by now, so it is taken back with an immediate hide.
        HideWidget(true);
        return;
    }
    engine::Handle<::UI::CustomUI3DObject> holder = m_ui3DObject;
    ::Modules::Core::Modules::Scripts::Utils::AssetRefLoadExtension::TryLoadOrCallback<engine::TemplateAsset>(
        *m_catalogue, m_objectReference,
        [holder](engine::AssetLoad<engine::TemplateAsset>& load) {
            ::UI::CustomUI3DObject* ui3D = holder.Get();
            // The callback holds a handle because the holder may be gone by the time the load
            // ends.
            if (!ui3D) return;
            // A model left from an earlier show is dropped before the new one is set up. If the
            // setup then fails, that is only logged and the widget is not hidden.
            ui3D->ClearModel();
            if (!ui3D->Setup(load.Result()))
                engine::log::Warning("VolumeUIObjectWidget: the bonus level's object did not load; nothing is shown.");
        },
        this);
}

void VolumeUIObjectWidget::HideWidget(bool immediate) {
    // The model goes before the base hide starts, so a hide that is not immediate runs without it.
    if (::UI::CustomUI3DObject* holder = m_ui3DObject.Get()) holder->ClearModel();
    UiAnimatedWidget::HideWidget(immediate);
}

}  // namespace ProjectAssets::UI::Widgets
