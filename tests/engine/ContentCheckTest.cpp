/*
 * Runs the content check over fixture folders and compares the problems it reports, by text or by
 * number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ContentCheck.h"
#include "engine/assets/AssetTestTypes.h"

namespace engine::assets_test {
namespace {

// Joined into the failure message, so a wrong count shows which problems were found.
std::string Listed(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p;
    return out;
}

TEST(ContentCheck, FailsOnBrokenContentNamingTheFileAndTheField) {
    RegisterTypes();
    const auto problems = CheckContent(Fixtures("broken"));
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(problems.size(), 2u) << Listed(problems);
    // The order is checked too: the config's wrongly typed value comes first, the template's
    // misspelt member second.
    EXPECT_NE(problems[0].find("broken/Broken.config.json: m_speed: expected"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("broken/Broken.template.json: root.children[0].components[0].fields.m_spede: "
                               "unknown member"),
              std::string::npos)
        << problems[1];
}

TEST(ContentCheck, CoversIndexAndLoadFailuresToo) {
    RegisterTypes();
    const auto problems = CheckContent(Fixtures("duplicates"));
    EXPECT_EQ(problems.size(), 6u) << Listed(problems);
    EXPECT_FALSE(CheckContent(Fixtures("catalogue")).empty());  // Faulty and Missing are in there
}

}  // namespace
}  // namespace engine::assets_test
