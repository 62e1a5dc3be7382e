#pragma once
// The game-core data model: an empty saved record, and the running level's SessionArgs, which is made with the
// model, never saved and never replaced.
#include <memory>

#include "engine/core/TypeRegistry.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "modules/model/common/DataModel.h"

namespace Korvo::GameCore::Main {

/// The saved record: no fields (written as "{}").
struct Data {
    static void Describe(engine::TypeBuilder<Data>& t) { t.Name("Korvo.GameCore.Main.Data"); }
};

/// Saved under "Korvo.GameCore.Main.DataModel".
class DataModel final : public ::Modules::Core::Modules::Scripts::Model::Common::DataModel<Data> {
public:
    DataModel() : m_lastSessionData(std::make_shared<Gameplay::SessionArgs>()) {}

    /// The one SessionArgs of the run.
    const Gameplay::SessionArgsPtr& LastSessionData() const { return m_lastSessionData; }

    static void Describe(engine::TypeBuilder<DataModel>& t) {
        t.Name("Korvo.GameCore.Main.DataModel").Base<::Modules::Core::Modules::Scripts::Model::Common::DataModel<>>();
    }

private:
    Gameplay::SessionArgsPtr m_lastSessionData;
};

}  // namespace Korvo::GameCore::Main
