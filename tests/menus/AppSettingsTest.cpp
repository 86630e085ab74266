/*
 * Feeds AppSettings good, damaged, oversized and missing files and checks both the values it
 * returns and the lines it logs. Nearly all tests start from Custom, whose values differ from the
 * built-in placeholders, so a comparison shows which values were taken and which fell back. ToJson
 * turns settings into the document form, used both as input and as the expected result. Load also
 * depends on an environment variable, which SettingsVariable changes for one scope and then
 * restores.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "menus/AppSettings.h"
#include "platform/Log.h"
#include "support/ScratchFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

/// Sets VELMORA_SETTINGS for one test and puts back what was there.
class SettingsVariable {
public:
    explicit SettingsVariable(const std::optional<std::string>& value) {
        // The old value is copied into a string before the variable is changed, because the
        // pointer from getenv may not survive setenv or unsetenv.
        if (const char* old = std::getenv(AppSettings::PATH_VARIABLE)) _old = old;
        if (value)
            ::setenv(AppSettings::PATH_VARIABLE, value->c_str(), 1);
        else
            ::unsetenv(AppSettings::PATH_VARIABLE);
    }
    // An empty _old means the variable was not set at all, so it is removed again instead of being
    // left as an empty string.
    ~SettingsVariable() {
        if (_old)
            ::setenv(AppSettings::PATH_VARIABLE, _old->c_str(), 1);
        else
            ::unsetenv(AppSettings::PATH_VARIABLE);
    }
    // A copy would put the old value back a second time when it is destroyed, perhaps in the
    // middle of another test.
    SettingsVariable(const SettingsVariable&) = delete;
    SettingsVariable& operator=(const SettingsVariable&) = delete;

private:
    std::optional<std::string> _old;
};

// Gives each test its own folder, named after the test and deleted afterwards, and a log that
// starts empty.
class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = NewScratchFolder("velmora-settings-" + std::string(info->name()));
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Writes the bytes unchanged and returns the path. The temporary stream closes at the end of
    // its statement, so the file is complete before anyone reads it. The name is fixed, so a
    // second call in one test replaces the first file.
    fs::path Write(const std::string& bytes) {
        const fs::path path = _dir / "app-settings.json";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    /// Valid values unlike the placeholders, so a test sees which ones were taken.
    static AppSettings Custom() {
        AppSettings custom;
        custom.title = "Table Test";
        custom.supportEmail = "help.desk+cards@mail-test.example.org";
        custom.packageId = "org.example.table_test";
        custom.otherApps = {"org.example.a", "org.example.b", "org.example.c", "org.example.d"};
        custom.otherAppNames = {"Game A", "Game B", "Game C", "Game D"};
        custom.leaderboardId = "board.weekly";
        custom.advertUnitId = "unit_7";
        return custom;
    }
    // The keys must match those AppSettings reads; a key spelt differently here would count as
    // missing and fall back to its placeholder.
    static nlohmann::json ToJson(const AppSettings& s) {
        return {{"title", s.title},
                {"supportEmail", s.supportEmail},
                {"packageId", s.packageId},
                {"otherApps", s.otherApps},
                {"otherAppNames", s.otherAppNames},
                {"leaderboardId", s.leaderboardId},
                {"advertUnitId", s.advertUnitId}};
    }

    fs::path _dir;
    Log _log;
};

TEST_F(AppSettingsTest, TheShippedFileHoldsTheBuiltInPlaceholders) {
    const AppSettings shipped =
        AppSettings::FromFile(fs::path(VELMORA_SOURCE_DIR) / "config" / AppSettings::FILE_NAME, _log);
    // The message calls front() only when the check fails, and then the log has at least one line.
    EXPECT_TRUE(_log.Lines().empty()) << _log.Lines().front();
    // The shipped file and the defaults in the code must stay equal, so a change to one needs the
    // same change to the other.
    EXPECT_EQ(shipped, AppSettings{});
    EXPECT_EQ(shipped.title, "Velmora FreeCell");
    EXPECT_NE(shipped.supportEmail.find("@example.com"), std::string::npos);
}

TEST_F(AppSettingsTest, AMissingOrDamagedFileGivesThePlaceholdersWithOneLine) {
    struct Case {
        const char* what;
        // Without a value no file is written and the path names one that does not exist. The
        // binary case gives its length of 4 explicitly, since it begins with a zero byte and would
        // otherwise become an empty string.
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"cut short", R"({"packageId": "org.example.x", "title": )"},
        {"not an object", R"(["org.example.x"])"},
        {"empty", ""},
        {"binary", std::string("\x00\xff\x10{", 4)},
        {"missing", std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh log for each case lets the count of one line belong to that case alone.
        Log log;
        const fs::path path = c.bytes ? Write(*c.bytes) : _dir / "absent.json";
        EXPECT_EQ(AppSettings::FromFile(path, log), AppSettings{}) << c.what;
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.Contains("built-in placeholder values")) << c.what << ": " << log.Lines().front();
    }
}

TEST_F(AppSettingsTest, ANamedPathThatIsNoRegularFileOrTooLargeIsRefusedUnread) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's file system has no devices or FIFOs";
#endif
    const fs::path fifo = _dir / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // reading it would wait for a writer for ever
    // Valid JSON padded with 70 KB of spaces before its closing brace, so only its size can be the
    // reason to refuse it. If it were read, the title would be "Big" and the comparison would
    // fail.
    const fs::path large = Write(R"({"title": "Big")" + std::string(70 * 1024, ' ') + "}");
    struct Case {
        const char* what;
        fs::path path;
    };
    const Case cases[] = {
        {"an endless device", "/dev/zero"}, {"a FIFO", fifo}, {"a folder", _dir}, {"over 64 KB", large}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        EXPECT_EQ(AppSettings::FromFile(c.path, log), AppSettings{});
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("cannot read")) << log.Lines().front();
    }
}

TEST_F(AppSettingsTest, AValueThatCouldChangeItsUriKeepsItsPlaceholderAlone) {
    struct Case {
        // A JSON pointer into the document: "/packageId" names a whole value, "/otherApps/2" only
        // the third entry of a list.
        const char* pointer;
        nlohmann::json value;
    };
    // Each value breaks one setting: characters that would add or end a part of a link, a wrong
    // type, an empty text, control characters, an overlong name or a list of the wrong length.
    const Case cases[] = {
        {"/packageId", "org.example.game&id=other"},
        {"/packageId", ""},
        {"/packageId", "org.example/../x"},
        {"/otherApps/2", "org.example.c d"},
        {"/otherApps", nlohmann::json::array({"a.b", "c.d", "e.f"})},
        {"/supportEmail", "help@example.org?cc=all@example.org"},
        {"/supportEmail", "help@example.org&body=hi"},
        {"/supportEmail", "help example.org"},
        {"/supportEmail", "a@b@example.org"},
        {"/supportEmail", "help%40example.org"},
        {"/supportEmail", "@example.org"},
        {"/leaderboardId", 42},
        {"/advertUnitId", "unit#1"},
        {"/title", ""},
        {"/title", "Line\nbreak"},
        {"/otherAppNames/1", "Tab\tname"},
        {"/otherAppNames/3", "A name far too long for its tile"},
        {"/otherAppNames", nlohmann::json::array({"One", "Two"})},
    };
    for (const Case& c : cases) {
        const nlohmann::json::json_pointer at(c.pointer);
        nlohmann::json document = ToJson(Custom());
        document[at] = c.value;
        // Everything as written but the one value, which keeps its placeholder.
        nlohmann::json expected = ToJson(Custom());
        // The fallback is as narrow as the fault. A bad "/otherApps/2" replaces that entry and
        // keeps the other three, while a list of three entries is replaced whole.
        expected[at] = ToJson(AppSettings{})[at];
        Log log;
        // Both sides are compared as JSON, because the pointer that damages the document can then
        // also place the expected placeholder.
        EXPECT_EQ(ToJson(AppSettings::FromJson(document.dump(), "test", log)), expected)
            << c.pointer << " = " << c.value.dump();
        EXPECT_EQ(log.Lines().size(), 1u) << c.pointer << " = " << c.value.dump();
    }
}

TEST_F(AppSettingsTest, AGoodFileIsTakenWholeAndAMissingKeyIsNamed) {
    EXPECT_EQ(AppSettings::FromJson(ToJson(Custom()).dump(), "test", _log), Custom());
    // The later count of one line uses the same log, so it relies on the good file having added
    // nothing.
    EXPECT_TRUE(_log.Lines().empty());

    nlohmann::json document = ToJson(Custom());
    document.erase("packageId");
    AppSettings expected = Custom();
    // Only the erased key falls back; the other values still come from the file.
    expected.packageId = AppSettings{}.packageId;
    EXPECT_EQ(AppSettings::FromJson(document.dump(), "test", _log), expected);
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_TRUE(_log.Contains("\"packageId\" is missing"));
}

TEST_F(AppSettingsTest, LoadTakesTheNamedFileElseTheCopyBesideTheProgram) {
    const fs::path custom = Write(ToJson(Custom()).dump());
    {
        // The braces end the variable's life before the next step sets its own, so each step
        // starts from the environment the test found.
        SettingsVariable named(custom.string());
        EXPECT_EQ(AppSettings::Load(_log), Custom());
        EXPECT_TRUE(_log.Lines().empty());
    }
    {
        // A file asked for by name that is not there is reported, not replaced by another copy.
        SettingsVariable named((_dir / "absent.json").string());
        EXPECT_EQ(AppSettings::Load(_log), AppSettings{});
        ASSERT_EQ(_log.Lines().size(), 1u);
        EXPECT_TRUE(_log.Contains("absent.json"));
    }
    {
        // Without the variable the build's copy beside the program (or the source tree's) is found quietly.
        SettingsVariable none(std::nullopt);
        // The shared log already holds the line about the absent file, so silence has to be
        // checked on a new one.
        Log quiet;
        EXPECT_EQ(AppSettings::Load(quiet), AppSettings{});
        EXPECT_TRUE(quiet.Lines().empty());
    }
}

}  // namespace
}  // namespace velmora
