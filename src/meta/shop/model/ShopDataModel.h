#pragma once
// The shop module's saved record: the position of the ordered next-item policy. Saved under
// "Korvo.Modules.Shop.Model.DataModel" as {"AlbumIndex": int}.
#include "engine/core/TypeRegistry.h"
#include "modules/model/common/DataModel.h"

namespace Korvo::Modules::Shop::Model {

struct Data {
    int AlbumIndex = 0;  ///< only grows; written by the ordered policy's ApplyAlbumItem

    static void Describe(engine::TypeBuilder<Data>& t) {
        t.Name("Korvo.Modules.Shop.Model.Data");
        t.Property("AlbumIndex", &Data::AlbumIndex);
    }
};

class DataModel final : public ::Modules::Core::Modules::Scripts::Model::Common::DataModel<Data> {
public:
    static void Describe(engine::TypeBuilder<DataModel>& t) {
        t.Name("Korvo.Modules.Shop.Model.DataModel").Base<::Modules::Core::Modules::Scripts::Model::Common::DataModel<>>();
    }
};

}  // namespace Korvo::Modules::Shop::Model
