/*
 * Checks that the classes used for asset types, and the sections understood in scene files, belong
 * to one runtime and not to the process. The tests index the same content in several runtimes,
 * load the same asset in each and compare the class or section that comes out. A TestRuntime has
 * the engine's kinds, while a plain Runtime falls back to DocumentAsset for a sound and reports an
 * unknown scene member.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetTestTypes.h"
#include "engine/assets/SceneAsset.h"
#include "engine/platform/audio/AudioClip.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/TestRuntime.h"

namespace engine::assets_test {
namespace {

// A class of the test's own for a content type the engine leaves to DocumentAsset.
class BadgeAsset final : public Asset {
public:
    static constexpr std::string_view kTypeName = "badge";

protected:
    // Accepts any document without reading it, since the test looks only at which class was
    // created.
    bool Read(data::JsonDocument&, std::string&) override { return true; }
};

constexpr const char* kBadgeGuid = "ba000000000000000000000000000001";
constexpr const char* kClickGuid = "c11c0000000000000000000000000011";
constexpr const char* kFoggyGuid = "f0990000000000000000000000000001";

void WriteBadge(const TempContent& content) {
    content.Write("Badge.sprite.json", std::string(R"({"guid": ")") + kBadgeGuid + R"(", "name": "Badge", "type": "sprite"})");
}

// Null stands for an unknown key as well as for a failed load. A dynamic_cast of null is null too,
// so the callers' checks cover both.
Asset* LoadNow(AssetCatalogue& catalogue, const char* key) {
    const AssetLocation* location = catalogue.Find(key);
    return location ? catalogue.LoadNow(*location) : nullptr;
}

// The second runtime exists before the registration and the third is made after it; both must
// still load the sprite as a DocumentAsset, which rules out sharing in either direction.
TEST(AssetKinds, AClassRegisteredInOneRuntimeStaysInIt) {
    TempContent content;
    WriteBadge(content);
    TestRuntime first;
    TestRuntime second;
    first.Rt().Get<AssetKinds>().RegisterAssetClass(
        AssetType::Sprite, []() -> std::unique_ptr<Asset> { return std::make_unique<BadgeAsset>(); });
    auto& a = first.Rt().Get<AssetCatalogue>();
    auto& b = second.Rt().Get<AssetCatalogue>();
    ASSERT_TRUE(a.Index(content.Path()));
    ASSERT_TRUE(b.Index(content.Path()));

    EXPECT_NE(dynamic_cast<BadgeAsset*>(LoadNow(a, kBadgeGuid)), nullptr);
    EXPECT_NE(dynamic_cast<DocumentAsset*>(LoadNow(b, kBadgeGuid)), nullptr);
    // A runtime made after the first one starts from the engine's kinds too.
    TestRuntime third;
    auto& c = third.Rt().Get<AssetCatalogue>();
    ASSERT_TRUE(c.Index(content.Path()));
    EXPECT_NE(dynamic_cast<DocumentAsset*>(LoadNow(c, kBadgeGuid)), nullptr);
}

// Registering the engine's classes is process-wide; the asset kinds are not part of it: a runtime gets them
// from BindEngineServices (every test runtime) and not otherwise.
TEST(AssetKinds, TheEngineKindsComeWithTheEngineServicesNotWithTheTypeRegistry) {
    // Called explicitly so that the bare runtime's fallback cannot be put down to unregistered
    // engine types.
    RegisterEngineTypes();
    TestRuntime rt;
    Runtime bare;
    auto& withKinds = rt.Rt().Get<AssetCatalogue>();
    auto& without = bare.Get<AssetCatalogue>();
    ASSERT_TRUE(withKinds.Index(Fixtures("catalogue")));
    ASSERT_TRUE(without.Index(Fixtures("catalogue")));

    auto* clip = dynamic_cast<AudioClip*>(LoadNow(withKinds, kClickGuid));
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Length(), 0.0f);
    EXPECT_NE(dynamic_cast<DocumentAsset*>(LoadNow(without, kClickGuid)), nullptr);
}

TEST(AssetKinds, SceneSectionsBelongToTheRuntimeThatRegisteredThem) {
    TempContent content;
    content.Write("Foggy.scene.json", R"({"guid": "f0990000000000000000000000000001", "name": "Foggy", "type": "scene",
                                          "renderSettings": {"fog": true}, "roots": []})");
    TestRuntime rt;
    Runtime bare;
    auto& withKinds = rt.Rt().Get<AssetCatalogue>();
    auto& without = bare.Get<AssetCatalogue>();
    ASSERT_TRUE(withKinds.Index(content.Path()));
    ASSERT_TRUE(without.Index(content.Path()));

    auto* read = dynamic_cast<SceneAsset*>(LoadNow(withKinds, kFoggyGuid));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->Problems().empty());
    // The cast is unchecked; it relies on the section of this name being a SceneRenderSettings.
    const auto* settings = static_cast<const SceneRenderSettings*>(read->Section("renderSettings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->fog);

    // Announced only now because the first load must succeed without this message. The unknown
    // member is not fatal: the scene still loads, with one problem and no section.
    rt.ExpectError("unknown member 'renderSettings'; ignored");
    auto* unread = dynamic_cast<SceneAsset*>(LoadNow(without, kFoggyGuid));
    ASSERT_NE(unread, nullptr);
    EXPECT_EQ(unread->Section("renderSettings"), nullptr);
    ASSERT_EQ(unread->Problems().size(), 1u);
}

}  // namespace
}  // namespace engine::assets_test
