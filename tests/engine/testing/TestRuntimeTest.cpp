/*
 * Checks that TestRuntime fails a test for an error nobody declared and for a declaration no error
 * met. The failing cases run inside EXPECT_NONFATAL_FAILURE, which catches the failure it expects.
 */
#include "engine/testing/TestRuntime.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(TestRuntimeErrors, AnUndeclaredErrorFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            TestRuntime rt;
            log::Error("Something broke.");
        },
        "did not declare (ExpectError): Something broke.");
}

TEST(TestRuntimeErrors, ADeclarationThatNoErrorMatchedFailsTheTest) {
    // Nothing after the warning could report the unmet declaration, so the failure comes from rt's
    // destructor, which must therefore run inside this statement.
    EXPECT_NONFATAL_FAILURE(
        {
            TestRuntime rt;
            rt.ExpectError("never happens");
            log::Warning("never happens");  // a warning is no error
        },
        "The declared error was never logged: never happens");
}

TEST(TestRuntimeErrors, DeclaredErrorsPassAlsoAfterTheLogIsClearedOrWhenLoggedAtTeardown) {
    TestRuntime rt;
    rt.ExpectError("load failed");
    rt.ExpectError("at teardown");
    log::Error("Error: load failed for 'a'.");
    log::Error("Error: load failed for 'b'.");
    log::Warning("Warnings never fail a test.");
    rt.Log().Clear();
    rt.Rt().AddShutdownHook([] { log::Error("Logged at teardown."); });
}

}  // namespace
}  // namespace engine
