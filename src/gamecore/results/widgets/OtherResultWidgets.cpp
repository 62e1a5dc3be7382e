/*
 * Fills result-panel widgets from the data handed to their show call: a photo, a leaderboard
 * place, a 3D model and a formatted number. A show runs the base show first and then reads the
 * typed data back through Data(), putting it into whichever scene objects are assigned. Missing
 * data falls back to an empty picture, empty text or zero, except for the model, where the show
 * stops after the base step. The photo and model widgets also take part in the hide: one starts it
 * from its button, the other empties its holder before it.
 */
#include "gamecore/results/widgets/OtherResultWidgets.h"

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/config/GameCoreConfig.h"
#include "engine/render/Texture.h"
#include "modules/ui/UI3DObject.h"
#include "modules/utils/Layers.h"
#include "publisher/ads/AdManager.h"

namespace Korvo::ResultScreen::UI::Widgets {

using ::Modules::Core::Modules::Scripts::UI::UI3DObject;

// ---- PhotoWidget ----

void PhotoWidgetData::Describe(engine::TypeBuilder<PhotoWidgetData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.PhotoWidget.PhotoWidgetData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("PhotoTexture", &PhotoWidgetData::PhotoTexture);
}

void PhotoWidget::Describe(engine::TypeBuilder<PhotoWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.PhotoWidget").Base<UiAnimatedWidget<>>();
    t.Field("m_photoRawImage", &PhotoWidget::m_photoRawImage);
    t.Field("m_butNext", &PhotoWidget::m_butNext);
    // Injected instead of read from the asset, so it may still be null when the button is clicked;
    // the listener tests it.
    t.Inject(&PhotoWidget::m_adManager);
}

void PhotoWidget::Awake() {
    if (engine::Button* next = m_butNext.Get())
        next->OnClick().AddListener(
            [this] {
                // The pointer is read at the click, not in Awake, so a manager injected later
                // still counts. Without one the ad is skipped and the widget still hides.
                if (m_adManager) m_adManager->OpenAd(ZORIDE::ADNAME::level_win);
                // The photo's turn on the result panel ends here: the hide passes it to the next widget of the
                // queue (the coins); without it the panel stayed on the photo for good.
                if (IsShowed().Value()) HideWidget();
            },
            this);
}

void PhotoWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    // `data` was moved into the base show, so only Data() may be used from here on.
    const engine::Texture* texture = Data() ? Data()->PhotoTexture.get() : nullptr;
    // Id 0 is set when there is no texture, so a widget shown again does not keep the previous
    // photo.
    if (engine::RawImage* photo = m_photoRawImage.Get()) photo->SetTexture(texture ? texture->Id() : 0);
}

// ---- LeaderboardPositionWidget ----

void LeaderboardPositionData::Describe(engine::TypeBuilder<LeaderboardPositionData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.LeaderboardPositionData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("Position", &LeaderboardPositionData::Position);
}

void LeaderboardPositionWidget::Describe(engine::TypeBuilder<LeaderboardPositionWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.LeaderboardPositionWidget").Base<UiAnimatedWidget<>>();
    t.Field("m_crownImage", &LeaderboardPositionWidget::m_crownImage);
    t.Field("m_progressValueText", &LeaderboardPositionWidget::m_progressValueText);
    // Ordered by place: entry 0 is the format for position 1.
    t.Field("m_ordinalNumbers", &LeaderboardPositionWidget::m_ordinalNumbers);
    t.Field("m_resultScreenConfig", &LeaderboardPositionWidget::m_resultScreenConfig);
}

// Positions count from 1 and the list from 0: with three formats, position 3 takes entry 2, while
// 0 and 4 give an empty string. The position is also the format's argument, so "{0}st" gives "1st"
// for position 1.
std::string LeaderboardPositionWidget::GetPositionText(int position) const {
    // The lower bound is tested first, so the subtraction cannot overflow and the index below
    // cannot be negative.
    if (position < 1 || position - 1 >= static_cast<int>(m_ordinalNumbers.size())) return {};
    return engine::Format(m_ordinalNumbers[static_cast<std::size_t>(position - 1)], position);
}

void LeaderboardPositionWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    // Position 0 stands for no data; it hides the crown and empties the text.
    const int position = Data() ? Data()->Position : 0;
    // Set both ways, so a show for place 2 after one for place 1 turns the crown off again.
    if (engine::Image* crown = m_crownImage.Get()) crown->Object().SetActive(position == 1);
    if (engine::Text* text = m_progressValueText.Get()) text->SetText(GetPositionText(position));
}

// ---- Model3DWidget ----

void ModelData::Describe(engine::TypeBuilder<ModelData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.ModelData").Base<Korvo::Core::UI::UIPanelData>();
}

void Model3DWidget::Describe(engine::TypeBuilder<Model3DWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.Model3DWidget").Base<UiAnimatedWidget<>>();
    t.Field("m_productUI3DObject", &Model3DWidget::m_productUI3DObject);
    t.Field("m_instantiateNewObject", &Model3DWidget::m_instantiateNewObject);
}

void Model3DWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    UI3DObject* holder = m_productUI3DObject.Get();
    // The base show has already run, so the widget still counts as shown without a holder or data,
    // just with no new model.
    if (!holder || !Data()) return;
    engine::Transform* model = holder->Setup(Data()->Model3d.Get(), m_instantiateNewObject);
    if (!model) return;
    // Setup may return an inactive object, so it is switched on here, then moved to the holder's
    // layer so that both are treated alike by cameras that filter by layer.
    model->Object().SetActive(true);
    ::Modules::Core::Modules::Scripts::Utils::Layers::SetLayerOnAll(&model->Object(), holder->Object().Layer());
}

// The model is cleared before the base hide, so it is not there during a hide animation. The base
// hide runs even without a holder.
void Model3DWidget::HideWidget(bool immediate) {
    if (UI3DObject* holder = m_productUI3DObject.Get()) holder->ClearModel();
    UiAnimatedWidget::HideWidget(immediate);
}

// ---- TargetParameterWidget ----

void TargetParameterWidgetData::Describe(engine::TypeBuilder<TargetParameterWidgetData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.TargetParameterWidgetData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("TargetParameterValue", &TargetParameterWidgetData::TargetParameterValue);
}

void TargetParameterWidget::Describe(engine::TypeBuilder<TargetParameterWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.TargetParameterWidget").Base<UiAnimatedWidget<>>();
    t.Field("m_targetParameterValueText", &TargetParameterWidget::m_targetParameterValueText);
    t.Field("m_targetParameterValueFormat", &TargetParameterWidget::m_targetParameterValueFormat);
}

void TargetParameterWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    // Without data the format still runs, with 0 as its value, so the text never keeps the number
    // of an earlier show.
    if (engine::Text* text = m_targetParameterValueText.Get())
        text->SetText(engine::Format(m_targetParameterValueFormat, Data() ? Data()->TargetParameterValue : 0.0f));
}

}  // namespace Korvo::ResultScreen::UI::Widgets
