#pragma once
// The result screens' saved model: how many coin-multiplier offers were declined in a row. It is loaded at
// start and never saved, so every run starts at 0.
#include "engine/core/TypeRegistry.h"
#include "modules/model/common/DataModel.h"

namespace Korvo::ResultScreen::DataModel {

/// The record: written as {"ProfitMultiplierTryIndex": 0}.
struct ResultScreenDataModel {
    int ProfitMultiplierTryIndex = 0;  ///< offers declined in a row; picks the next offer's multiplier

    static void Describe(engine::TypeBuilder<ResultScreenDataModel>& t);
};

/// Saved under "Korvo.ResultScreen.DataModel.ResultScreenData".
class ResultScreenData final
    : public ::Modules::Core::Modules::Scripts::Model::Common::DataModel<ResultScreenDataModel> {
public:
    static void Describe(engine::TypeBuilder<ResultScreenData>& t);
};

}  // namespace Korvo::ResultScreen::DataModel
