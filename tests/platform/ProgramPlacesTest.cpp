/*
 * Checks that the folder of the running program is found and that an environment variable set to
 * an empty text reads as not set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ProgramPlaces.h"

namespace velmora {
namespace {

TEST(ProgramPlacesTest, TheExecutableFolderHoldsTheRunningProgram) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "in node the running program is node itself";
#endif
    const std::filesystem::path folder = ProgramPlaces::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // This depends on the test program being named velmora_tests.
    EXPECT_TRUE(std::filesystem::exists(folder / "velmora_tests")) << folder;
}

TEST(ProgramPlacesTest, AnEmptyVariableCountsAsUnset) {
    // The environment belongs to the whole process, so the test uses a name of its own and unsets
    // it at the end.
    constexpr const char* NAME = "VELMORA_PROGRAM_PLACES_CHECK";
    ::unsetenv(NAME);
    EXPECT_FALSE(ProgramPlaces::Variable(NAME));
    ::setenv(NAME, "", 1);
    EXPECT_FALSE(ProgramPlaces::Variable(NAME));
    ::setenv(NAME, "/some/file.json", 1);
    EXPECT_EQ(ProgramPlaces::Variable(NAME), "/some/file.json");
    ::unsetenv(NAME);
}

}  // namespace
}  // namespace velmora
