/*
 * Checks that config files are read into typed C++ objects, that references between assets resolve
 * or are reported, and that built-in resources load by path. The base fixture registers the test
 * types, then indexes the fixture catalogue; tests go through the catalogue either with an
 * operation that needs a step or with an immediate load. The parameterised reference tests write a
 * one-field config into a temporary folder and index it on top of the fixtures, so its references
 * can point at fixture assets. Failed reads are judged twice, by the problems kept on the asset
 * and by the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetTestTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine::assets_test {
namespace {

class Configs : public ::testing::Test {
protected:
    // The types are registered before indexing, so the class names in the content have C++ types
    // to match by the time anything is loaded.
    void SetUp() override {
        RegisterTypes();
        ASSERT_TRUE(catalogue.Index(Fixtures("catalogue")));
    }

    // Looks the key up, loads without a step and casts through the traits of T. An unknown key
    // gives nullptr instead of a dereferenced null location, so callers must assert on the result.
    template <class T>
    T* LoadNow(const std::string& key) {
        const AssetLocation* location = catalogue.Find(key);
        if (!location) return nullptr;
        return AssetTraits<T>::Cast(catalogue.LoadNow(*location));
    }

    // The runtime must stay declared above the reference: members are initialised in declaration
    // order, and the catalogue is fetched from this runtime.
    TestRuntime rt;
    AssetCatalogue& catalogue = rt.Rt().Get<AssetCatalogue>();
};

TEST_F(Configs, ReadsNestedListsEnumsAndReferencesToOtherAssets) {
    auto op = catalogue.LoadAsync<LevelConfig>("Configs/Level");
    rt.Step();
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    const LevelConfig& level = *op->Result();
    ASSERT_EQ(level.m_waves.size(), 2u);
    EXPECT_EQ(level.m_waves[0].m_count, 3);
    EXPECT_EQ(level.m_waves[0].m_kind, Kind::Flyer);
    EXPECT_EQ(level.m_waves[1].m_kind, Kind::Boss);
    EXPECT_EQ(level.m_kinds, (std::vector<Kind>{Kind::Boss, Kind::Walker}));
    // The inner lists differ in length, so the grid must be read as a list of lists and not as a
    // rectangle.
    EXPECT_EQ(level.m_grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));

    // References resolve when read: their targets are loaded already.
    ASSERT_NE(level.m_speed.Get(), nullptr);
    EXPECT_FLOAT_EQ(level.m_speed.Get()->m_speed, 2.5f);
    // Comparing pointers, not values, shows that both references share one loaded object instead
    // of each holding a copy.
    EXPECT_EQ(level.m_speedByAddress.Get(), level.m_speed.Get());
    EXPECT_EQ(level.m_speedByAddress.Key(), "Configs/Speed");
    EXPECT_TRUE(catalogue.IsLoaded("Configs/Speed"));
    // No step follows this request: an asset that is already loaded gives an operation that is
    // done on return, with the same object as its result.
    auto speed = catalogue.LoadAsync<SimpleConfig>("Configs/Speed");
    EXPECT_TRUE(speed->IsDone());
    EXPECT_EQ(speed->Result(), level.m_speed.Get());

    // A reference to a template gives something to instantiate.
    TemplateAsset* boxTemplate = level.m_boxTemplate.Get();
    ASSERT_NE(boxTemplate, nullptr);
    SceneObject* box = Instantiate(*boxTemplate, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name(), "Box");
    EXPECT_TRUE(op->GetAsset()->Problems().empty());
}

// LinkA refers to LinkB and LinkB back to LinkA. Following the link twice must end at the first
// object itself, so the load neither recurses without end nor makes a second LinkA.
TEST_F(Configs, ConfigsThatReferToEachOtherBothResolve) {
    auto* a = LoadNow<LinkConfig>("11a00000000000000000000000000003");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->m_other.Get(), nullptr);
    EXPECT_EQ(a->m_other.Get()->m_label, "b");
    EXPECT_EQ(a->m_other.Get()->m_other.Get(), a);
}

TEST_F(Configs, AnObjectHearsOfTheAssetThatReadItBeforeItsFields) {
    auto* a = LoadNow<LinkConfig>("11a00000000000000000000000000003");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->readBy, "LinkA");
    // The object copies its label at the moment it hears of its asset. An empty copy means the
    // fields had not been filled in yet.
    EXPECT_EQ(a->labelWhenRead, "");
    EXPECT_EQ(a->m_other.Get()->readBy, "LinkB");
    EXPECT_EQ(LinkConfig().readBy, "") << "an object made in code hears nothing";
}

TEST_F(Configs, TheCatalogueOwnsTheObjectOfItsClass) {
    // The key is dereferenced straight from the lookup, so it must exist in the fixture catalogue.
    auto* asset = dynamic_cast<ConfigAsset*>(catalogue.LoadNow(*catalogue.Find("Configs/Speed")));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(&asset->Class(), &TypeOf<SimpleConfig>());
    EXPECT_EQ(asset->As<SimpleConfig>()->m_title, "fast");
    // Asking for a class other than the one the file names gives nullptr, not a reinterpreted
    // object.
    EXPECT_EQ(asset->As<LinkConfig>(), nullptr);
}

// ---- asset references ------------------------------------------------------------------------------

struct RefCase {
    const char* name;
    const char* json;     // the member's value in content
    const char* problem;  // nullptr: reads cleanly
    const char* key;      // the key kept
    // Separate from the problem text, because a null or empty reference reads cleanly and still
    // resolves to nothing.
    bool resolves;
};
// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const RefCase& c, std::ostream* os) { *os << c.name; }

class AssetRefs : public Configs, public ::testing::WithParamInterface<RefCase> {
protected:
    // The base set-up runs first, so the catalogue already knows Configs/Speed and the other
    // targets when the holder is loaded. The second Index call adds to the first: the valid cases
    // resolve only because the fixture assets are still there.
    void SetUp() override {
        Configs::SetUp();
        TypeOf<RefHolder>();
        // The case's JSON is pasted in unquoted, so each case brings its own quotes or braces. For
        // "AddressString" the tail becomes "fields": {"m_ref": "Configs/Speed"}}, where the two
        // added braces close the fields and then the file's object.
        folder.Write("RefHolder.config.json", std::string(R"({"guid": "ef000000000000000000000000000001",
            "name": "RefHolder", "type": "config", "class": "Tests.Assets.RefHolder", "fields": {"m_ref": )") +
                                                  GetParam().json + "}}");
        ASSERT_TRUE(catalogue.Index(folder.Path()));
    }
    TempContent folder;
};

TEST_P(AssetRefs, ResolveWhenReadOrReportTheFileAndField) {
    const RefCase& c = GetParam();
    auto* asset = dynamic_cast<ConfigAsset*>(catalogue.LoadNow(*catalogue.Find("ef000000000000000000000000000001")));
    ASSERT_NE(asset, nullptr);
    const RefHolder& holder = *asset->As<RefHolder>();
    // The key is kept even when nothing resolves: "UnknownKey" still holds Configs/Nope. Only
    // null, empty and malformed values leave it empty.
    EXPECT_EQ(holder.m_ref.Key(), c.key);
    EXPECT_EQ(holder.m_ref.Get() != nullptr, c.resolves);
    if (c.resolves) {
        EXPECT_FLOAT_EQ(holder.m_ref.Get()->m_speed, 2.5f);
    }
    if (!c.problem) {
        EXPECT_TRUE(asset->Problems().empty()) << asset->Problems().front();
        return;
    }
    // Exactly one problem is allowed, so a bad reference must not also set off follow-up reports.
    ASSERT_EQ(asset->Problems().size(), 1u);
    const std::string& p = asset->Problems().front();
    // The file and field prefix is checked apart from the message, so the table holds only the
    // part that differs between cases.
    EXPECT_NE(p.find("RefHolder.config.json: m_ref: "), std::string::npos) << p;
    EXPECT_NE(p.find(c.problem), std::string::npos) << p;
    EXPECT_TRUE(rt.Log().Contains(p));
}

// GUIDs match whatever their letter case, but the key stays as written, hence the upper-case key
// in "GuidObject". The text Configs/Speed resolves as a plain string or under "address" and fails
// under "guid", which does not fall back to addresses.
INSTANTIATE_TEST_SUITE_P(
    Forms, AssetRefs,
    ::testing::Values(
        RefCase{"GuidString", R"("5eed0000000000000000000000000001")", nullptr, "5eed0000000000000000000000000001", true},
        RefCase{"AddressString", R"("Configs/Speed")", nullptr, "Configs/Speed", true},
        RefCase{"GuidObject", R"({"guid": "5EED0000000000000000000000000001"})", nullptr,
                "5EED0000000000000000000000000001", true},
        RefCase{"AddressObject", R"({"address": "Configs/Speed"})", nullptr, "Configs/Speed", true},
        RefCase{"Null", "null", nullptr, "", false}, RefCase{"Empty", R"("")", nullptr, "", false},
        RefCase{"UnknownKey", R"("Configs/Nope")", "no asset has the key 'Configs/Nope'", "Configs/Nope", false},
        RefCase{"AddressGivenAsGuid", R"({"guid": "Configs/Speed"})", "no asset has the key 'Configs/Speed'",
                "Configs/Speed", false},
        RefCase{"WrongType", R"("Templates/Box")",
                "the asset 'Templates/Box' is a template, not a Tests.Assets.SimpleConfig", "Templates/Box", false},
        RefCase{"Unloadable", R"("Configs/Missing")", "the asset 'Configs/Missing' cannot be loaded", "Configs/Missing",
                false},
        RefCase{"Malformed", R"({"path": 1})", "an asset reference is a GUID or address string", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Configs, AReferenceMadeInCodeLoadsItsTarget) {
    AssetRef<SimpleConfig> ref("Configs/Speed");
    EXPECT_TRUE(ref.IsValid());
    // Unlike a reference read from content, one made in code starts unresolved: it is valid
    // because it has a key, yet gives nullptr until loaded.
    EXPECT_EQ(ref.Get(), nullptr);
    auto op = ref.LoadAsync(catalogue);
    rt.Step();
    ASSERT_TRUE(op->Succeeded());
    EXPECT_EQ(op->Result()->m_title, "fast");
    EXPECT_FALSE(AssetRef<SimpleConfig>().IsValid());
}

// ---- built-in resources ----------------------------------------------------------------------------

TEST_F(Configs, ResourcesLoadByPathAtOnce) {
    // The pointer is usable straight away, with no step between the call and the checks.
    auto* configs = Resources::Load<SimpleConfig>(rt, "CoreLoaderConfigs");
    ASSERT_NE(configs, nullptr);
    EXPECT_EQ(configs->m_title, "loader");
    for (const char* path : {"UI/YQUIManager", "AD/CallBackCoin"}) {
        auto* tmpl = Resources::Load<TemplateAsset>(rt, path);
        ASSERT_NE(tmpl, nullptr) << path;
        EXPECT_NE(Instantiate(*tmpl, nullptr), nullptr) << path;
    }
}

struct MissingResourceCase {
    const char* path;
    const char* error;
};
// This suite has no name generator, so GoogleTest numbers its cases and this text is what tells a
// reader which path failed.
void PrintTo(const MissingResourceCase& c, std::ostream* os) { *os << "path '" << c.path << "'"; }

class MissingResources : public Configs, public ::testing::WithParamInterface<MissingResourceCase> {};

TEST_P(MissingResources, AreNullWithAnErrorNamingThePath) {
    // The error is announced before the call that logs it.
    rt.ExpectError(GetParam().error);
    EXPECT_EQ(Resources::Load<TemplateAsset>(rt, GetParam().path), nullptr);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, GetParam().error));
}

// CoreLoaderConfigs does exist and loads as a SimpleConfig in the test above, so here it is the
// requested type alone that makes the result null.
INSTANTIATE_TEST_SUITE_P(
    Paths, MissingResources,
    ::testing::Values(MissingResourceCase{"UI/Missing", "Resources: no resource at path 'UI/Missing'"},
                      MissingResourceCase{"CoreLoaderConfigs",
                                          "Resources: the resource at path 'CoreLoaderConfigs' is a config of class "
                                          "Tests.Assets.SimpleConfig, not a template"}));

}  // namespace
}  // namespace engine::assets_test
