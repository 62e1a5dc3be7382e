/*
 * Checks how ContentProblems gathers problems as file, path and message, logs each one once under
 * the first source name given, and takes over the entries of another collection.
 */
#include "engine/data/ContentProblems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::data {
namespace {

TEST(ContentProblems, KeepFilePathAndWhatAndLogEachOnceUnderTheSourceTheReaderNames) {
    log::Capture capture;
    ContentProblems problems("fighter.json");
    problems.NameSource("Reader 'Fighter'");
    problems.NameSource("Another");  // the first name stays
    problems.Add("m_moves[0].m_damage", "expected an integer");
    // An empty path drops out together with its colon, which gives "fighter.json: not an object".
    problems.Add("", "not an object");
    EXPECT_EQ(problems.Texts(), (std::vector<std::string>{"fighter.json: m_moves[0].m_damage: expected an integer",
                                                          "fighter.json: not an object"}));
    EXPECT_EQ(problems.All()[0].path, "m_moves[0].m_damage");
    EXPECT_TRUE(capture.Contains(log::Level::Warning,
                                 "Reader 'Fighter': fighter.json: m_moves[0].m_damage: expected an integer"));

    // With an empty file name the text is only path and message, so the appended entry reads "x:
    // broken".
    ContentProblems quiet({}, std::nullopt);  // the caller reports
    quiet.Add("x", "broken");
    problems.Append(quiet);
    EXPECT_EQ(problems.Count(), 3u);
    EXPECT_EQ(problems.All()[2].message, "x: broken");
    EXPECT_EQ(capture.Count(log::Level::Warning), 2u);  // neither the quiet one nor the appended copy is logged
}

}  // namespace
}  // namespace engine::data
