/*
 * Checks that the log keeps each written line in order, searches within single lines, and copies
 * lines to standard error only while echo is on.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"

namespace velmora {
namespace {

TEST(LogTest, KeepsLinesAndFindsFragments) {
    Log log;
    // An empty fragment would match any line, but there is none yet.
    EXPECT_FALSE(log.Contains(""));
    log.Write("store: saved");
    log.Write("");
    log.Write("audio: no device");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"store: saved", "", "audio: no device"}));
    EXPECT_TRUE(log.Contains("no dev"));
    EXPECT_TRUE(log.Contains("store: saved"));
    EXPECT_FALSE(log.Contains("saved audio"));  // never across lines
}

TEST(LogTest, EchoWritesOneLinePerWriteToStandardError) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard error cannot be captured in the browser's runtime";
#endif
    Log log;
    ::testing::internal::CaptureStderr();
    // Written before echo is on, so it is kept but not echoed later.
    log.Write("quiet");
    log.SetEcho(true);
    log.Write("first");
    log.Write("second");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "first\nsecond\n");
    EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
}  // namespace velmora
