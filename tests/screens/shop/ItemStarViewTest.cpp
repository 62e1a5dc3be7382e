// The flying star: the reveal flight pops up, flies to the bag and resets itself for the next flight; the
// progress flight follows a curve to the bar and goes. Each announces its arrival once, on arrival.
#include "screens/shop/star/ItemStarView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineTypes.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/RectTransform.h"
#include "gameconfig/GameConfigTypes.h"
#include "gameconfig/GameSignals.h"
#include "meta/MetaTypes.h"
#include "meta/shop/configs/ItemStarViewConfig.h"
#include "modules/ModulesTypes.h"
#include "screens/ScreensTypes.h"

namespace {

using UI::Widgets::AnimationSelectRandomShopItem::ItemStarView;

class ItemStarViewTest : public ::testing::Test {
protected:
    ItemStarViewTest() {
        engine::RegisterEngineTypes();
        Modules::Core::RegisterModulesTypes();
        Configs::RegisterGameConfigTypes();
        Meta::RegisterMetaTypes();
        Screens::RegisterScreensTypes();
        m_bus.DeclareSignal<Levels::Signals::ItemStarViewPayload>();
        m_bus.Subscribe<Levels::Signals::ItemStarViewPayload>(
            [this](const Levels::Signals::ItemStarViewPayload& star) { m_arrivals.push_back(star); });
        engine::Container& c = m_rt.Rt().Get<engine::ProjectContext>().GetContainer();
        c.BindInstance<Configs::ItemStarViewConfig>(&m_config);
        c.Rebind<engine::SignalBus>().FromInstance(&m_bus);
        c.Start();

        m_bag = m_rt.Create("Bag");
        m_bag->AddComponent<engine::RectTransform>();
        m_home = m_rt.Create("Home");
        m_home->AddComponent<engine::RectTransform>();
        engine::SceneObject* star = m_rt.Create("Star", &m_home->GetTransform());
        m_rect = star->AddComponent<engine::RectTransform>();
        m_star = star->AddComponent<ItemStarView>();
        c.Inject(*m_star);
    }

    engine::TestRuntime m_rt;
    engine::SignalBus m_bus;
    Configs::ItemStarViewConfig m_config;
    std::vector<ItemStarView*> m_arrivals;
    engine::SceneObject* m_bag = nullptr;
    engine::SceneObject* m_home = nullptr;
    engine::RectTransform* m_rect = nullptr;
    ItemStarView* m_star = nullptr;
};

// Defaults: 0.4 s pop-up, 1 s pause, 1 s flight, arrival counted once, 1 s more, then back home at scale 1 and
// hidden; a second flight of the same star counts once more.
TEST_F(ItemStarViewTest, TheRevealFlightArrivesOnceAndResetsForTheNextFlight) {
    for (int flight = 1; flight <= 2; ++flight) {
        m_star->Object().SetActive(true);
        m_star->StartStarAnimation(engine::Vec2(300.0f, 200.0f), &m_bag->GetTransform());
        m_rt.StepSeconds(2.3);
        EXPECT_EQ(m_arrivals.size(), static_cast<std::size_t>(flight - 1)) << "not before the flight ends";
        EXPECT_EQ(m_star->GetTransform().Parent(), &m_bag->GetTransform()) << "flies under the bag's parent";
        m_rt.StepSeconds(0.2);
        ASSERT_EQ(m_arrivals.size(), static_cast<std::size_t>(flight));
        EXPECT_EQ(m_arrivals.back(), m_star);
        EXPECT_NEAR(m_rect->AnchoredPosition().x, 300.0f, 1e-3f);
        EXPECT_TRUE(m_star->Object().ActiveSelf()) << "stays a second after arriving";
        m_rt.StepSeconds(1.2);
        EXPECT_EQ(m_arrivals.size(), static_cast<std::size_t>(flight));
        EXPECT_FALSE(m_star->Object().ActiveSelf());
        EXPECT_EQ(m_star->GetTransform().Parent(), &m_home->GetTransform());
        EXPECT_EQ(m_star->GetTransform().LocalScale(), engine::Vec3(1.0f));
    }
}

// A star reset mid-flight never arrives.
TEST_F(ItemStarViewTest, AStarResetBeforeArrivalIsNotCounted) {
    m_star->StartStarAnimation(engine::Vec2(300.0f, 200.0f), &m_bag->GetTransform());
    m_rt.StepSeconds(1.8);
    m_star->ResetStar();
    m_rt.StepSeconds(3.0);
    EXPECT_TRUE(m_arrivals.empty());
}

// The progress flight ends on the bar, counts once and the star is gone 0.75 s later.
TEST_F(ItemStarViewTest, TheProgressFlightArrivesOnceAndTheStarGoes) {
    engine::SceneObject* bar = m_rt.Create("Bar");
    auto* barRect = bar->AddComponent<engine::RectTransform>();
    bar->GetTransform().SetPosition(engine::Vec3(400.0f, 100.0f, 0.0f));
    const engine::Handle<engine::SceneObject> star(&m_star->Object());
    m_star->StartMoveToProgress(*barRect, 0.5f, engine::Vec2(50.0f, 80.0f));
    m_rt.StepSeconds(0.3);
    EXPECT_TRUE(m_arrivals.empty());
    const float x = m_star->GetTransform().Position().x;
    EXPECT_GT(x, 0.0f);
    m_rt.StepSeconds(0.3);
    ASSERT_EQ(m_arrivals.size(), 1u);
    EXPECT_FALSE(star.Get() && star.Get()->ActiveSelf());
    m_rt.StepSeconds(1.0);
    EXPECT_EQ(m_arrivals.size(), 1u);
    EXPECT_EQ(star.Get(), nullptr) << "destroyed after its trails faded";
}

}  // namespace
