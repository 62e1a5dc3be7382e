/*
 * Drives the gift's animator listener by direct call and by an animation event dispatched by
 * method name, and counts how often a subscriber hears that an opening has finished.
 */
#include "framework/gift/GiftAnimatorEventListener.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationEventMethods.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace FrameworkTests {
namespace {

using Korvo::Modules::Gift::GiftAnimatorEventListener;

TEST(GiftAnimatorEventListener, RaisesTheEventForEachFinishedOpening) {
    engine::TestRuntime rt;
    auto* listener = rt.Create("gift")->AddComponent<GiftAnimatorEventListener>();
    int finished = 0;
    engine::Disposable sub = listener->OnGiftOpenFinishedEvent().Subscribe([&](const engine::Unit&) { ++finished; });
    listener->OnGiftOpenFinished();
    listener->OnGiftOpenFinished();
    // One notification per call: the second opening is reported like the first, without resetting
    // anything in between.
    EXPECT_EQ(finished, 2);
    sub.Dispose();
    listener->OnGiftOpenFinished();  // no subscriber: nothing to call
    EXPECT_EQ(finished, 2);
}

TEST(GiftAnimatorEventListener, AnimationEventReachesItByName) {
    engine::TestRuntime rt;
    engine::SceneObject* gift = rt.Create("gift");
    auto* listener = gift->AddComponent<GiftAnimatorEventListener>();
    int finished = 0;
    engine::Disposable sub = listener->OnGiftOpenFinishedEvent().Subscribe([&](const engine::Unit&) { ++finished; });
    engine::AnimationEvent event;
    // The method is found by this text, which the compiler does not check against it; renaming the
    // method without changing the text would break the link.
    event.functionName = "OnGiftOpenFinished";
    // The result is 1 with a single listener on the object, and the subscriber has been called by
    // the time Dispatch returns.
    EXPECT_EQ(engine::AnimationEventMethods::Dispatch(*gift, event), 1);
    EXPECT_EQ(finished, 1);
    sub.Dispose();
}

}  // namespace
}  // namespace FrameworkTests
