// Coins granted or spent through the profile's own operation: the count changes and the profile is saved.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/testing/TestRuntime.h"
#include "modules/ModulesTestSupport.h"

namespace modules_test {
namespace {

TEST(UserCoins, AGrantChangesTheCountAndIsSavedAtOnce) {
    engine::TestRuntime rt;
    TempFolder folder;
    Models models(rt.Rt(), folder.Path());
    models.User().Load();
    EXPECT_TRUE(models.User().AddCoins(500.0));
    EXPECT_TRUE(models.User().AddCoins(-120.0));
    EXPECT_EQ(models.User().CoinsCount(), 380.0);
    models.User().Load();  // what the store holds
    EXPECT_EQ(models.User().CoinsCount(), 380.0);
}

TEST(UserCoins, AnAmountThatIsNoNumberChangesNothing) {
    engine::TestRuntime rt;
    rt.ExpectError("User: AddCoins: the amount is not a number; the coins stay as they are.");
    TempFolder folder;
    Models models(rt.Rt(), folder.Path());
    models.User().Load();
    models.User().AddCoins(10.0);
    EXPECT_FALSE(models.User().AddCoins(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(models.User().AddCoins(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(models.User().CoinsCount(), 10.0);
}

}  // namespace
}  // namespace modules_test
