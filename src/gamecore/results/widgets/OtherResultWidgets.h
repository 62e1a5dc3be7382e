#pragma once
// The other widgets a result panel's queues can hold: the photo of a wardrobe level, a leaderboard place, a 3D
// model and a measured value; each shows only when the level's SessionArgs carries its record.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Button;
class Image;
class RawImage;
class SceneObject;
class Text;
class Texture;
}  // namespace engine
namespace ZORIDE {
class AdManager;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}
namespace Modules::Core::Modules::Scripts::UI {
class UI3DObject;
}

namespace Korvo::ResultScreen::UI::Widgets {

/// The data of PhotoWidget (PhotoWidget::PhotoWidgetData).
class PhotoWidgetData : public Korvo::Core::UI::UIPanelData {
public:
    std::shared_ptr<engine::Texture> PhotoTexture;  ///< the photo; null shows none

    static void Describe(engine::TypeBuilder<PhotoWidgetData>& t);
};

class PhotoWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<PhotoWidgetData> {
public:
    using PhotoWidgetData = Widgets::PhotoWidgetData;

    /// The typed base show, then the raw image shows the photo.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// With a next button: its click opens the publisher interstitial "level_win".
    void Awake() override;

    static void Describe(engine::TypeBuilder<PhotoWidget>& t);

private:
    engine::Handle<engine::RawImage> m_photoRawImage;
    engine::Handle<engine::Button> m_butNext;  ///< optional
    ZORIDE::AdManager* m_adManager = nullptr;   // injected: the next button's interstitial
};

class LeaderboardPositionData : public Korvo::Core::UI::UIPanelData {
public:
    int Position = 0;  ///< place on the leaderboard, from 1

    static void Describe(engine::TypeBuilder<LeaderboardPositionData>& t);
};

class LeaderboardPositionWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<LeaderboardPositionData> {
public:
    /// The typed base show; the crown is on exactly for place 1, and the text shows GetPositionText.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// The ordinal text of `position` ("1st!", "3rd"); empty beyond the ordinals and for a place below 1.
    std::string GetPositionText(int position) const;

    static void Describe(engine::TypeBuilder<LeaderboardPositionWidget>& t);

private:
    engine::Handle<engine::Image> m_crownImage;
    engine::Handle<engine::Text> m_progressValueText;
    std::vector<std::string> m_ordinalNumbers{"{0}st!", "{0}nd", "{0}rd", "{0}th"};
    engine::AssetRef<Korvo::GameCore::Model::GameCoreConfig> m_resultScreenConfig;  ///< nothing reads it
};

class ModelData : public Korvo::Core::UI::UIPanelData {
public:
    engine::Handle<engine::SceneObject> Model3d;  ///< the model (a scene object, copied or moved by the widget)

    static void Describe(engine::TypeBuilder<ModelData>& t);
};

/// Shows the data's model in its holder, on the holder's layer.
class Model3DWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<ModelData> {
public:
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// Clears the holder's model, then the base hide.
    void HideWidget(bool immediate = false) override;

    static void Describe(engine::TypeBuilder<Model3DWidget>& t);

private:
    engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject> m_productUI3DObject;
    bool m_instantiateNewObject = true;
};

class TargetParameterWidgetData : public Korvo::Core::UI::UIPanelData {
public:
    float TargetParameterValue = 0.0f;

    static void Describe(engine::TypeBuilder<TargetParameterWidgetData>& t);
};

class TargetParameterWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<TargetParameterWidgetData> {
public:
    /// The typed base show, then the text shows the format applied to the value.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;

    static void Describe(engine::TypeBuilder<TargetParameterWidget>& t);

private:
    engine::Handle<engine::Text> m_targetParameterValueText;
    std::string m_targetParameterValueFormat = "{0:0.00} CpS";
};

}  // namespace Korvo::ResultScreen::UI::Widgets
