#pragma once
// Settings assets for the tech-art tests: a config file written to a content folder of the test's own, loaded
// through the runtime's catalogue and put into a component's asset reference, as content loading does.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/AssetTestTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestRuntime.h"

namespace TechArtTests {

/// The config object of class T written with `fields` (a JSON object's text) under `guid`; null on failure.
template <class T>
T* LoadConfig(engine::TestRuntime& rt, const engine::assets_test::TempContent& folder, const std::string& guid,
              const std::string& fields) {
    folder.Write(guid + ".config.json", "{\"guid\": \"" + guid + "\", \"name\": \"Settings\", \"type\": \"config\", " +
                                            "\"class\": \"" + engine::TypeOf<T>().FullName() + "\", \"fields\": " +
                                            fields + "}");
    auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
    if (!catalogue.Index(folder.Path())) return nullptr;
    const engine::AssetLocation* location = catalogue.FindByGuid(guid);
    auto* asset = location ? dynamic_cast<engine::ConfigAsset*>(catalogue.LoadNow(*location)) : nullptr;
    return asset ? asset->As<T>() : nullptr;
}

/// Points `ref` at the loaded asset with `guid`.
template <class T>
void SetRef(engine::TestRuntime& rt, engine::AssetRef<T>& ref, const std::string& guid) {
    auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
    engine::Asset* asset = catalogue.LoadNow(*catalogue.FindByGuid(guid));
    const auto& type = static_cast<const engine::AssetRefFieldType&>(engine::FieldTypeOf<engine::AssetRef<T>>());
    type.Set(&ref, guid, asset);
}

}  // namespace TechArtTests
