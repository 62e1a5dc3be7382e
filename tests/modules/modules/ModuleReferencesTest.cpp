// Typed template references: which templates a module or panel reference accepts, and the panel id.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "modules/modules/ModuleRig.h"
#include "modules/references/ModuleReferences.h"

namespace ModulesTests::ModuleFramework {
namespace {

using Scripts::References::ModuleAssetReference;
using Scripts::References::PanelAssetReference;

TEST(PanelAssetReference, ThePanelIdIsTheKeyWhenOneIsSet) {
    EXPECT_FALSE(PanelAssetReference().PanelId().has_value());
    // An empty optional never equals a value, so this one comparison checks both that the id is
    // present and that it is the key.
    EXPECT_EQ(PanelAssetReference(Guid::kModulePanel).PanelId(), Guid::kModulePanel);
}

struct ValidateCase {
    std::string name;
    // A std::function lets one test body drive the static check of either reference class; the
    // lambdas in the cases choose which.
    std::function<bool(const engine::TemplateAsset&)> validate;
    std::string templateGuid;
    bool accepted;
};
void PrintTo(const ValidateCase& c, std::ostream* os) { *os << c.name; }

class ValidateAsset : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateAsset, AcceptsATemplateCarryingTheClassOnItsRoot) {
    // Done before any template is loaded, since the templates carry these classes on their roots.
    RegisterModuleTestTypes();
    engine::TestRuntime rt;
    auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
    ASSERT_TRUE(catalogue.Index(ModuleTestData()));
    const engine::AssetLocation* location = catalogue.FindByGuid(GetParam().templateGuid);
    ASSERT_NE(location, nullptr);
    // The cast gives null for any other kind of asset, so a guid that is not a template stops here
    // and is not mistaken for a refusal.
    auto* asset = dynamic_cast<engine::TemplateAsset*>(catalogue.LoadNow(*location));
    ASSERT_NE(asset, nullptr);

    // Refused cases have loaded just as well as accepted ones by now, so a false comes from the
    // check itself.
    EXPECT_EQ(GetParam().validate(*asset), GetParam().accepted);
}

// The plain template and the panel are each tried against both classes: each is accepted by its
// own reference and refused by the other.
INSTANTIATE_TEST_SUITE_P(
    References, ValidateAsset,
    ::testing::Values(
        ValidateCase{"ModuleTemplate", [](auto& a) { return ModuleAssetReference::ValidateAsset(a); },
                     Guid::kPlainTemplate, true},
        ValidateCase{"ModuleTemplateWithoutInstaller", [](auto& a) { return ModuleAssetReference::ValidateAsset(a); },
                     Guid::kNoInstallerTemplate, false},
        ValidateCase{"PanelAsModule", [](auto& a) { return ModuleAssetReference::ValidateAsset(a); },
                     Guid::kModulePanel, false},
        ValidateCase{"PanelTemplate", [](auto& a) { return PanelAssetReference::ValidateAsset(a); },
                     Guid::kModulePanel, true},
        ValidateCase{"ModuleAsPanel", [](auto& a) { return PanelAssetReference::ValidateAsset(a); },
                     Guid::kPlainTemplate, false}),
    [](const ::testing::TestParamInfo<ValidateCase>& info) { return info.param.name; });

TEST(ComponentReference, APathIsNeverValid) {
    EXPECT_FALSE(ModuleAssetReference::ValidateAsset(std::string("Modules/PlainModule")));
    // The same guid whose loaded template is accepted above, so it is the string form that is
    // refused and not the panel.
    EXPECT_FALSE(PanelAssetReference::ValidateAsset(std::string(Guid::kModulePanel)));
}

}  // namespace
}  // namespace ModulesTests::ModuleFramework
