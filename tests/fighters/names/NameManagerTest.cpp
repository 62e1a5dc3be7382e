// The enemies' nickname list and its draw.
#include "fighters/names/NameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"

namespace {

using Mono::Person::NameManager;

TEST(NameManager, TheListHoldsItsEntriesAsTheGameExpectsThem) {
    const auto& names = NameManager::Names();
    ASSERT_EQ(names.size(), 1183u);
    std::size_t longest = 0;
    int overCut = 0;
    std::map<std::string, int> copies;
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        longest = std::max(longest, name.size());
        if (name.size() > 12) ++overCut;
        ++copies[name];
    }
    EXPECT_EQ(longest, 22u);
    EXPECT_EQ(overCut, 306);
    EXPECT_EQ(std::count_if(copies.begin(), copies.end(), [](const auto& c) { return c.second == 2; }), 2);
    EXPECT_EQ(copies.size(), 1181u);
}

// A run of enemies never repeats a nickname while it keeps the ones given, long entries come cut to 12, and
// a duplicated entry is excluded in both its copies.
TEST(NameManager, DrawsEveryListedNameOnceCutToTheLengthAndThenStartsOver) {
    engine::Random rng(7);
    std::set<std::string> given;
    const auto& names = NameManager::Names();
    // Distinct names after the cut: two long entries may share their first twelve characters.
    std::set<std::string> cut;
    for (const std::string& n : names) cut.insert(n.substr(0, 12));
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const std::string name = NameManager::GetRandomName(12, &given, rng);
        ASSERT_LE(name.size(), 12u);
        ASSERT_FALSE(given.contains(name)) << "draw " << i << " repeated '" << name << "'";
        given.insert(name);
    }
    EXPECT_EQ(given, cut);
    // Every entry is taken now: the draw goes over the whole list again instead of failing.
    const std::string again = NameManager::GetRandomName(12, &given, rng);
    EXPECT_TRUE(cut.contains(again));
}

TEST(NameManager, WithoutExclusionsAnyEntryComesBackWhole) {
    engine::Random rng(3);
    const auto& names = NameManager::Names();
    const std::set<std::string> all(names.begin(), names.end());
    bool sawLong = false;
    for (int i = 0; i < 400; ++i) {
        const std::string name = NameManager::GetRandomName(100, nullptr, rng);
        ASSERT_TRUE(all.contains(name)) << name;
        sawLong = sawLong || name.size() > 12;
    }
    EXPECT_TRUE(sawLong);
}

TEST(NameManager, ThePlayersNameFallsBackToYouWhenBlank) {
    EXPECT_EQ(NameManager::GetPlayerName(""), "you");
    EXPECT_EQ(NameManager::GetPlayerName(" \t "), "you");
    EXPECT_EQ(NameManager::GetPlayerName("Kiki"), "Kiki");
}

}  // namespace
