/*
 * Requests the type description of each result-screen class, from configuration and models through
 * controllers and panels to widgets. The results of the calls are dropped, as they are made for
 * the registration alone. Each panel and widget is listed after the data records it is filled
 * from, and a class added to these screens needs its own line here.
 */
#include "gamecore/results/ResultScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "gamecore/results/LevelMultipliersConfig.h"
#include "gamecore/results/ResultScreenController.h"
#include "gamecore/results/ResultScreenData.h"
#include "gamecore/results/ResultScreenSessionFiller.h"
#include "gamecore/results/panels/CustomLosePanel.h"
#include "gamecore/results/panels/LosePanel.h"
#include "gamecore/results/panels/ResultPanel.h"
#include "gamecore/results/widgets/AccuracyWidget.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/results/widgets/OtherResultWidgets.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "gamecore/results/widgets/StarsWidget.h"
#include "gamecore/results/widgets/TimerWidget.h"

namespace Korvo::ResultScreen {

void RegisterResultScreenTypes() {
    using engine::TypeOf;
    namespace Panels = UI::Panels;
    namespace Widgets = UI::Widgets;

    TypeOf<Configs::LevelMultipliersConfig::LevelMultipliersItem>();
    TypeOf<Configs::LevelMultipliersConfig>();
    TypeOf<DataModel::ResultScreenDataModel>();
    TypeOf<DataModel::ResultScreenData>();
    TypeOf<CustomResultScreenController>();
    TypeOf<ResultScreenController>();
    TypeOf<ResultScreenSessionFiller>();

    // A base is requested before the type that names it: LosePanelData before RestartPanelData,
    // and LosePanel before RestartPanel. CustomLosePanel has no record of its own in the list
    // because it takes LosePanelData.
    TypeOf<Panels::ResultPanelData>();
    TypeOf<Panels::ResultPanel::ResultWidgetQueue>();
    TypeOf<Panels::ResultPanel>();
    TypeOf<Panels::LosePanelData>();
    TypeOf<Panels::RestartPanelData>();
    TypeOf<Panels::LosePanel>();
    TypeOf<Panels::RestartPanel>();
    TypeOf<Panels::CustomLosePanel>();

    // The title, level and MoneyProfitData records are the ones ResultScreenSessionFiller creates
    // while it fills the session arguments.
    TypeOf<Widgets::ResultTitleWidgetData>();
    TypeOf<Widgets::ResultLevelWidgetData>();
    TypeOf<Widgets::ResultTitleWidget>();
    TypeOf<Widgets::ResultLevelWidget>();
    TypeOf<Widgets::ResultNextButtonWidget>();
    TypeOf<Widgets::TimerWidgetData>();
    TypeOf<Widgets::TimerWidget>();
    TypeOf<Widgets::MoneyProfitData>();
    TypeOf<Widgets::CustomMoneyProfitWidget>();
    TypeOf<Widgets::MoneyProfitWidget>();
    TypeOf<Widgets::AccuracyData>();
    TypeOf<Widgets::AccuracyWidget>();
    TypeOf<Widgets::CustomAccuracyData>();
    TypeOf<Widgets::CustomAccuracyWidget>();
    TypeOf<Widgets::StarsWidgetData>();
    // The elements are listed ahead of StarsWidget, as nested parts have their own descriptions
    // too.
    TypeOf<Widgets::ViewElement>();
    TypeOf<Widgets::UIStarElement>();
    TypeOf<Widgets::StarsWidget>();
    TypeOf<Widgets::PhotoWidgetData>();
    TypeOf<Widgets::PhotoWidget>();
    TypeOf<Widgets::LeaderboardPositionData>();
    TypeOf<Widgets::LeaderboardPositionWidget>();
    TypeOf<Widgets::ModelData>();
    TypeOf<Widgets::Model3DWidget>();
    TypeOf<Widgets::TargetParameterWidgetData>();
    TypeOf<Widgets::TargetParameterWidget>();
}

}  // namespace Korvo::ResultScreen
