/*
 * Checks the callback contract of TryLoadOrCallback against the reward fixtures: when the callback
 * runs, how often, and with which handle. Requests are made first and frames stepped afterwards,
 * because a load that is not ready finishes on a later frame. Success, failure and an owner
 * destroyed in between are covered.
 */
#include "modules/utils/AssetRefLoadExtension.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/TemplateAsset.h"
#include "engine/testing/TestRuntime.h"
#include "modules/rewards/RewardsTestSupport.h"

namespace {

using Modules::Core::Modules::Scripts::Utils::AssetRefLoadExtension;
using TemplateLoad = engine::AssetLoad<engine::TemplateAsset>;

TEST(AssetRefLoadExtension, CallersOfOneReferenceShareOneLoadAndEachIsCalledBackOnce) {
    engine::TestRuntime rt;
    engine::AssetCatalogue& catalogue = modules_test::IndexRewardFixtures(rt.Rt());
    const engine::AssetRef<engine::TemplateAsset> reference("Gifts/ui_Coins");
    std::vector<const TemplateLoad*> calls;
    // Keeps the address of each handle, so the test can tell one shared load from two equal ones.
    auto record = [&](TemplateLoad& handle) { calls.push_back(&handle); };

    AssetRefLoadExtension::TryLoadOrCallback<engine::TemplateAsset>(catalogue, reference, record);
    AssetRefLoadExtension::TryLoadOrCallback<engine::TemplateAsset>(catalogue, reference, record);
    EXPECT_TRUE(calls.empty()) << "the load completes on a later frame";
    // Waits for both callbacks, for at most ten frames, and stops the test here if they do not
    // come, since the lines below index both entries.
    ASSERT_TRUE(rt.StepUntil([&] { return calls.size() == 2; }, 10));
    ASSERT_EQ(calls[0], calls[1]);
    ASSERT_NE(calls[0]->Result(), nullptr);
    EXPECT_EQ(calls[0]->Result()->Name(), "ui_Coins");

    // The asset is loaded by now, so the third callback runs inside the call itself. The frames
    // stepped afterwards show that it is not queued a second time.
    AssetRefLoadExtension::TryLoadOrCallback<engine::TemplateAsset>(catalogue, reference, record);
    EXPECT_EQ(calls.size(), 3u) << "a loaded reference calls back at once";
    rt.Step(3);
    EXPECT_EQ(calls.size(), 3u);
}

// A caller waits on the callback (a command completes in it): a reference without a key or with an unknown one
// still calls back, once, with a failed handle.
TEST(AssetRefLoadExtension, FailuresShowInTheHandleAlsoForAReferenceWithoutAKey) {
    engine::TestRuntime rt;
    // Both messages are announced before the requests that cause them. The empty quotes in the
    // first are the key of a default-constructed reference.
    rt.ExpectError("Error on load template by key '': no asset has this GUID or address");
    rt.ExpectError("Error on load template by key 'Gifts/ui_nothing': no asset has this GUID or address");
    engine::AssetCatalogue& catalogue = modules_test::IndexRewardFixtures(rt.Rt());
    std::vector<bool> keyless, unknown;
    // Builds a callback that holds its list by reference, so the lists must outlive the stepping.
    // An entry is true when the handle has failed and also carries no result.
    auto record = [](std::vector<bool>& calls) {
        return [&calls](TemplateLoad& handle) { calls.push_back(handle.Failed() && handle.Result() == nullptr); };
    };

    AssetRefLoadExtension::TryLoadOrCallback<engine::TemplateAsset>(
        catalogue, engine::AssetRef<engine::TemplateAsset>(), record(keyless));
    AssetRefLoadExtension::TryLoadOrCallback<engine::TemplateAsset>(
        catalogue, engine::AssetRef<engine::TemplateAsset>("Gifts/ui_nothing"), record(unknown));
    rt.Step(3);

    // Comparing with a one-element list checks the outcome and the single call together.
    EXPECT_EQ(keyless, std::vector<bool>{true});
    EXPECT_EQ(unknown, std::vector<bool>{true});
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "Error on load template by key ''"));
}

TEST(AssetRefLoadExtension, ACallbackOfADeadOwnerIsDropped) {
    engine::TestRuntime rt;
    engine::AssetCatalogue& catalogue = modules_test::IndexRewardFixtures(rt.Rt());
    engine::SceneObject* owner = rt.Create("Owner");
    int calls = 0;

    // The last argument ties the callback to an object. The owner is destroyed before any frame is
    // stepped, so the load cannot have called back yet.
    AssetRefLoadExtension::TryLoadOrCallback<engine::TemplateAsset>(
        catalogue, engine::AssetRef<engine::TemplateAsset>("Gifts/ui_Coins"), [&](TemplateLoad&) { ++calls; }, owner);
    rt.World().Destroy(owner);
    rt.Step(3);

    EXPECT_EQ(calls, 0);
}

}  // namespace
