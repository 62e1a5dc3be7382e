#pragma once
// Marker of the data models the module framework binds by itself (every registered, creatable class that
// implements it).
#include "engine/core/TypeRegistry.h"

namespace Modules::Core::Modules::Scripts::Model::Common {

class IAutoBindDataModel {
public:
    virtual ~IAutoBindDataModel() = default;

    static void Describe(engine::TypeBuilder<IAutoBindDataModel>& t) {
        t.Name("Modules.Core.Modules.Scripts.Model.Common.IAutoBindDataModel");
    }
};

}  // namespace Modules::Core::Modules::Scripts::Model::Common
