/*
 * Checks a scope that seeds the runtime's generator on entry and puts the earlier state back when
 * it ends or is disposed. The tests compare full generator states, or draws from a separate
 * engine::Random that serves as the reference. Scopes share the one runtime generator, so nested
 * ones must end in reverse order.
 */
#include "framework/utils/PredictableRandom.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/TestRuntime.h"
#include "framework/utils/ListExt.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Utils::ListExt;
using Korvo::Core::Utils::PredictableRandom;

std::vector<std::uint32_t> Draw(engine::Random& r, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextUInt());
    return out;
}

TEST(PredictableRandom, OutsideSequenceContinuesAsIfTheScopeNeverRan) {
    engine::TestRuntime rt;
    engine::Random& rng = rt.Rt().Rng();
    rng.InitState(1234);
    Draw(rng, 3);
    // The reference starts from this copied state and is drawn from before the scope exists, so
    // its five values are what the runtime must produce afterwards.
    const auto savedState = rng.GetState();
    engine::Random reference;
    reference.SetState(savedState);
    const std::vector<std::uint32_t> expectedAfter = Draw(reference, 5);

    std::vector<std::uint32_t> inside;
    {
        PredictableRandom scope(rt.Rt(), 77);
        inside = Draw(rng, 4);
    }
    EXPECT_EQ(Draw(rng, 5), expectedAfter);
    engine::Random seeded(77);
    EXPECT_EQ(inside, Draw(seeded, 4));  // the draws inside depend only on the seed
}

TEST(PredictableRandom, NestedScopesRestoreInReverseOrder) {
    engine::TestRuntime rt;
    engine::Random& rng = rt.Rt().Rng();
    rng.InitState(10);
    const auto outerState = rng.GetState();

    // This scope lives to the end of the test, so its early end is made explicit with Dispose
    // below, while the inner one ends with its block.
    PredictableRandom outer(rt.Rt(), 1);
    rng.NextUInt();
    const auto insideOuter = rng.GetState();
    {
        PredictableRandom inner(rt.Rt(), 2);
        EXPECT_EQ(rng.GetState(), engine::Random(2).GetState());
        rng.NextUInt();
    }
    // Leaving the inner scope returns to the point one draw after seed 1, not to the start of the
    // outer sequence.
    EXPECT_EQ(rng.GetState(), insideOuter);
    outer.Dispose();
    EXPECT_EQ(rng.GetState(), outerState);
    outer.Dispose();  // a second dispose changes nothing
    rng.NextUInt();
    EXPECT_NE(rng.GetState(), outerState);
}

TEST(PredictableRandom, ScopeUndoesASeededListShuffle) {
    engine::TestRuntime rt;
    engine::Random& rng = rt.Rt().Rng();
    rng.InitState(3);
    const auto before = rng.GetState();
    std::vector<int> list{1, 2, 3, 4, 5};
    {
        PredictableRandom scope(rt.Rt(), 8);
        // A seeded shuffle leaves the generator in the sequence of 42, so the scope has to restore
        // the saved state itself; it cannot count on its own seed 8 still being in effect.
        ListExt::Shuffle(rt.Rt(), list, 42);  // seeds the generator again inside the scope
    }
    EXPECT_EQ(rng.GetState(), before);
}

}  // namespace
}  // namespace FrameworkTests
