/*
 * Exercises component pools against a small live scene: a pool clones its prototype on Rent, takes
 * clones back switched off on Return, and hands a parked clone out again before making a new one.
 * The fixture builds a holder with one inactive child that serves as the prototype, and most tests
 * point a pool at it before renting. Clones stay in the scene beside the prototype, so parent,
 * child count and active state show what the pool did. The last tests cover a pool held as a
 * component's field, which must follow a copy of its owner, and the registered type names.
 */
#include "framework/pools/ComponentPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Image.h"
#include "framework/pools/ImagePool.h"
#include "framework/pools/TransformPool.h"

namespace FrameworkTests {
namespace {

using Korvo::Dizo::Core::Pool::ImagePool;
using Korvo::Dizo::Core::Pool::TransformPool;

/// An owner that holds a pool as part of its content.
class CoinsFly final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CoinsFly>& t) {
        t.Name("Tests.Pools.CoinsFly").Base<engine::Component>();
        t.Field("m_coins", &CoinsFly::m_coins);
    }
    ImagePool m_coins;
};

struct Fixture {
    // Declared first so that it outlives the two plain pointers below, which refer to objects it
    // created and own nothing.
    engine::TestRuntime rt;
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* proto = nullptr;

    Fixture() {
        holder = rt.Create("holder");
        proto = rt.Create("coin", &holder->GetTransform());
        // The placement uses values that differ from the usual defaults, so a clone that lost its
        // position, scale or rotation would fail the comparison.
        proto->GetTransform().SetLocalPosition(engine::Vec3(1.0f, 2.0f, 0.0f));
        proto->GetTransform().SetLocalScale(engine::Vec3(0.5f));
        proto->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, 45.0f));
        // The prototype is inactive on purpose: a rented clone can only be active if Rent switches
        // it on.
        proto->SetActive(false);
    }
};

TEST(TransformPool, RentMakesAClonePlacedLikeThePrototype) {
    Fixture f;
    TransformPool pool;
    pool.SetProto(f.proto);
    engine::Transform* coin = pool.Rent();
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(&coin->Object(), f.proto);
    EXPECT_EQ(coin->Parent(), &f.holder->GetTransform());
    EXPECT_TRUE(coin->Object().ActiveSelf());
    EXPECT_EQ(coin->LocalPosition(), engine::Vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(coin->LocalScale(), engine::Vec3(0.5f));
    // The angle gets a tolerance because rotation passes through trigonometric rounding, while
    // position and scale are compared exactly.
    EXPECT_NEAR(coin->LocalEulerAngles().z, 45.0f, 1e-3f);
    // Count covers parked clones only, so one that is out on rent leaves it at 0.
    EXPECT_EQ(pool.Count(), 0u);
}

TEST(TransformPool, ReturnParksTheCloneSwitchedOffForTheNextRent) {
    Fixture f;
    TransformPool pool;
    pool.SetProto(f.proto);
    engine::Transform* a = pool.Rent();
    engine::Transform* b = pool.Rent();
    EXPECT_NE(a, b);
    pool.Return(a);
    EXPECT_FALSE(a->Object().ActiveSelf());
    EXPECT_EQ(pool.Count(), 1u);
    engine::Transform* again = pool.Rent();
    // One clone was parked, so this rent must reuse it; a third clone would also raise the child
    // count below to 4.
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->Object().ActiveSelf());
    EXPECT_EQ(f.holder->GetTransform().ChildCount(), 3u);  // the prototype and two clones, all kept in the scene
}

TEST(TransformPool, ReturningTwiceOrNothingIsIgnored) {
    Fixture f;
    TransformPool pool;
    pool.SetProto(f.proto);
    engine::Transform* a = pool.Rent();
    pool.Return(a);
    pool.Return(a);
    pool.Return(nullptr);
    // The second Return must not park the same clone again, or two later rents would share one
    // object.
    EXPECT_EQ(pool.Count(), 1u);
    // One warning comes from the repeated return and one from the null; the first, valid return
    // logs none.
    EXPECT_EQ(f.rt.Log().Count(engine::log::Level::Warning), 2u);
}

TEST(TransformPool, DestroyedParkedClonesAreNotHandedOut) {
    Fixture f;
    TransformPool pool;
    pool.SetProto(f.proto);
    engine::Transform* a = pool.Rent();
    pool.Return(a);
    // The clone is destroyed behind the pool's back while parked, so the pool must notice dead
    // entries both when counting and when renting.
    f.rt.World().Destroy(&a->Object());
    EXPECT_EQ(pool.Count(), 0u);
    engine::Transform* b = pool.Rent();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Object().IsAlive());
}

TEST(TransformPool, WithoutAPrototypeRentsNothing) {
    engine::TestRuntime rt;
    // The expected error is announced before the rent that logs it.
    rt.ExpectError("ComponentPool: no prototype to clone; nothing rented.");
    TransformPool pool;
    EXPECT_EQ(pool.Rent(), nullptr);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "ComponentPool: no prototype"));
}

TEST(ImagePool, RentsImageClonesOfThePrototype) {
    Fixture f;
    // An ImagePool takes the Image component as its prototype, not the object, so the component
    // has to be added first.
    engine::Image* protoImage = f.proto->AddComponent<engine::Image>();
    protoImage->SetSprite("coin_icon");
    ImagePool pool;
    pool.SetProto(protoImage);
    engine::Image* image = pool.Rent();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image, protoImage);
    EXPECT_EQ(image->Sprite(), "coin_icon");
    EXPECT_TRUE(image->Object().ActiveSelf());
    pool.Return(image);
    EXPECT_FALSE(image->Object().ActiveSelf());
    EXPECT_EQ(pool.Rent(), image);
}

TEST(ImagePool, PoolInAnOwnersContentFollowsACopyOfTheOwner) {
    Fixture f;
    auto* fly = f.holder->AddComponent<CoinsFly>();
    engine::Image* protoImage = f.proto->AddComponent<engine::Image>();
    fly->m_coins.SetProto(protoImage);

    engine::SceneObject* copy = f.rt.World().Instantiate(*f.holder);
    ASSERT_NE(copy, nullptr);
    auto* copiedFly = copy->GetComponent<CoinsFly>();
    ASSERT_NE(copiedFly, nullptr);
    engine::Image* copiedProto = copiedFly->m_coins.Proto();
    ASSERT_NE(copiedProto, nullptr);
    EXPECT_NE(copiedProto, protoImage);
    // Nothing was rented before the copy, so the prototype is the holder's only child and its
    // counterpart is child 0 of the copy.
    EXPECT_EQ(&copiedProto->Object().GetTransform(), copy->GetTransform().GetChild(0));
    engine::Image* rented = copiedFly->m_coins.Rent();
    ASSERT_NE(rented, nullptr);
    // A clone under the original holder would mean that the copied pool still pointed at the old
    // prototype.
    EXPECT_EQ(rented->GetTransform().Parent(), &copy->GetTransform());
}

TEST(ComponentPool, PoolsAreRegisteredUnderTheirFullNames) {
    EXPECT_EQ(engine::TypeOf<ImagePool>().FullName(), "Korvo.Dizo.Core.Pool.ImagePool");
    EXPECT_EQ(engine::TypeOf<TransformPool>().FullName(), "Korvo.Dizo.Core.Pool.TransformPool");
    // Pins the field name as well, since code that looks the prototype up by name depends on it.
    EXPECT_NE(engine::TypeOf<ImagePool>().FindField("m_proto"), nullptr);
}

}  // namespace
}  // namespace FrameworkTests
