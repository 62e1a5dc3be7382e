/*
 * Gives the type registry the names of the declined-offer counter and its model; the field string
 * is the saved record's key, so changing it would orphan stored values.
 */
#include "gamecore/results/ResultScreenData.h"

namespace Korvo::ResultScreen::DataModel {

void ResultScreenDataModel::Describe(engine::TypeBuilder<ResultScreenDataModel>& t) {
    t.Name("Korvo.ResultScreen.DataModel.ResultScreenDataModel");
    t.Field("ProfitMultiplierTryIndex", &ResultScreenDataModel::ProfitMultiplierTryIndex);
}

void ResultScreenData::Describe(engine::TypeBuilder<ResultScreenData>& t) {
    t.Name("Korvo.ResultScreen.DataModel.ResultScreenData")
        .Base<::Modules::Core::Modules::Scripts::Model::Common::DataModel<>>();
}

}  // namespace Korvo::ResultScreen::DataModel
