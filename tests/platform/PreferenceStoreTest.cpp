/*
 * Exercises a store of integers and strings that is kept as one JSON file: how it opens, tracks
 * changes, saves, and recovers from bad input or failed writes. Many tests run one store on a path
 * in a scratch folder, then open a second store on the same path to see what really reached the
 * disk. The log is checked along with the values, since a lasting problem is to be reported once
 * and a normal run is to stay quiet. One test near the end swaps the file for a storage object
 * whose failures it can switch on and off.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/ScratchFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = NewScratchFolder("velmora-store-" + std::string(info->name()));
        // The path is only composed here; no file exists until a test or a save writes one.
        _path = (_dir / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(_dir); }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        // Binary mode keeps the bytes exact, and the unnamed stream closes at the end of the
        // statement, so the file is complete when a store opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    /// The save's temporary files beside the store (their names are made fresh for each save).
    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_dir)) {
            const std::string name = entry.path().filename().string();
            // rfind from position 0 can match only at the start, which makes this a prefix test.
            // Folders are left out, so the test with leftover folders can still expect an empty
            // list.
            if (entry.is_regular_file() && name.rfind("prefs.json.tmp", 0) == 0) names.push_back(name);
        }
        return names;
    }

    fs::path _dir;
    std::string _path;
    Log _log;
};

TEST_F(PreferenceStoreTest, FreshStoreReadsDefaultsQuietly) {
    PreferenceStore store(_log);
    store.Open(_path);  // no file yet
    for (const char* key : {"SoundOn", "Wins", "LastDeal", ""}) {
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_EQ(store.GetInt(key), 0);
        EXPECT_EQ(store.GetInt(key, 7), 7);
        EXPECT_EQ(store.GetString(key, "none"), "none");
    }
    // Asking with a default must not store that default, or a mere read would cause a save.
    EXPECT_FALSE(store.Dirty());
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopen) {
    const std::string nested = (_dir / "a" / "b" / "prefs.json").string();  // folders made on save
    {
        // The scope ends this store before the next one opens, so the second can know only what
        // the save put on disk.
        PreferenceStore store(_log);
        store.Open(nested);
        store.SetInt("Wins", 12);
        store.SetInt("Lowest", INT_MIN);
        store.SetInt("Highest", INT_MAX);
        // Covers what JSON has to escape (quotes, a backslash, a line break) and a letter of more
        // than one byte.
        store.SetString("Name", "Zoë \"ace\" \\ \n");
        store.SetString("Empty", "");
        EXPECT_TRUE(store.Dirty());
        ASSERT_EQ(store.Save(), StoreResult::Ok);
        EXPECT_FALSE(store.Dirty());
    }
    PreferenceStore reopened(_log);
    reopened.Open(nested);
    EXPECT_EQ(reopened.GetInt("Wins"), 12);
    EXPECT_EQ(reopened.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("Highest"), INT_MAX);
    EXPECT_EQ(reopened.GetString("Name"), "Zoë \"ace\" \\ \n");
    EXPECT_TRUE(reopened.HasKey("Empty"));
    // A stored empty string is a value, so the caller's default must not replace it.
    EXPECT_EQ(reopened.GetString("Empty", "x"), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(nested).parent_path()), fs::directory_iterator()),
              1)
        << "nothing but the store is left beside it";
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(PreferenceStoreTest, WritingTheOtherTypeReplacesTheValue) {
    PreferenceStore store(_log);
    store.Open(_path);
    store.SetInt("Deal", 3);
    store.SetString("Deal", "three");
    // A key holds one value of one type: the text took the place of the 3, so a read as a number
    // gives the default.
    EXPECT_EQ(store.GetInt("Deal", -1), -1);
    EXPECT_EQ(store.GetString("Deal"), "three");
    store.SetInt("Theme", 1);
    // A read as the wrong type leaves the value alone; Theme is still 1 after the reopen below.
    EXPECT_EQ(store.GetString("Theme", "default"), "default");
    ASSERT_EQ(store.Save(), StoreResult::Ok);

    PreferenceStore reopened(_log);
    reopened.Open(_path);
    EXPECT_EQ(reopened.GetString("Deal"), "three");
    EXPECT_EQ(reopened.GetInt("Deal", -1), -1);
    EXPECT_EQ(reopened.GetInt("Theme"), 1);
}

TEST_F(PreferenceStoreTest, OnlyRealChangesMakeTheStoreDirty) {
    PreferenceStore store(_log);
    store.Open(_path);
    store.SetInt("Wins", 1);
    store.SetString("Name", "Ann");
    ASSERT_EQ(store.Save(), StoreResult::Ok);
    // Setting the value a key already has is no change and must not lead to another write.
    store.SetInt("Wins", 1);
    store.SetString("Name", "Ann");
    EXPECT_FALSE(store.Dirty());
    store.SetString("Wins", "1");  // same text, other type: a change
    EXPECT_TRUE(store.Dirty());
}

TEST_F(PreferenceStoreTest, CrashBeforeRenameLeavesTheOldStoreWhole) {
    {
        PreferenceStore store(_log);
        store.Open(_path);
        store.SetInt("Wins", 1);
        ASSERT_EQ(store.Save(), StoreResult::Ok);
        store.SetInt("Wins", 2);
        store.SetInt("Losses", 5);
        // Does only the first half of a save: the new values lie in a temporary file while the
        // path still holds Wins 1.
        ASSERT_EQ(store.WriteTemporaryOnly(), StoreResult::Ok);
        ASSERT_EQ(TemporaryFiles().size(), 1u);
    }  // the game dies here, before the rename
    PreferenceStore reopened(_log);
    reopened.Open(_path);
    EXPECT_EQ(reopened.GetInt("Wins"), 1);
    EXPECT_FALSE(reopened.HasKey("Losses"));
    // Opening clears away the orphaned temporary file, and the check below shows that a cut-off
    // save does not count as damage.
    EXPECT_TRUE(TemporaryFiles().empty());
    EXPECT_FALSE(fs::exists(_path + ".damaged-1"));
}

TEST_F(PreferenceStoreTest, HalfWrittenTemporaryFileIsIgnored) {
    WriteBytes(_path, R"({"Wins": 4})");
    // The temporary file is never a source of values: Wins stays 4 rather than 9, and the file is
    // removed on opening.
    WriteBytes(_path + ".tmp", R"({"Wins": 9, "Los)");
    PreferenceStore store(_log);
    store.Open(_path);
    EXPECT_EQ(store.GetInt("Wins"), 4);
    EXPECT_FALSE(fs::exists(_path + ".tmp"));
}

TEST_F(PreferenceStoreTest, UnreadableFileIsSetAsideWhole) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The top level has to be an object with nothing after it, so even the rows with a readable
    // Wins of 3 yield no key. The garbage row passes its length of 13 because its first byte is a
    // NUL, which would otherwise end the string at once.
    const Case cases[] = {
        {"garbage", std::string("\x00\xff\xfe garbage \x01", 13)},
        {"array", R"([1, 2, 3])"},
        {"truncated object", R"({"Wins": 3, "Name": "An)"},
        {"bare number", "42"},
        {"empty file", ""},
        {"a comma too many", R"({"Wins": 3,})"},
        {"text after the object", R"({"Wins": 3} {})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty folder: a damaged copy left by the row before would push this
        // one to the name ending in 2. The log is new for each row as well, so that one line can
        // be expected.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Log log;
        WriteBytes(_path, c.bytes);

        PreferenceStore store(log);
        store.Open(_path);
        EXPECT_FALSE(store.HasKey("Wins"));
        EXPECT_EQ(store.GetInt("Wins", 8), 8);
        EXPECT_FALSE(store.Dirty());
        const std::string aside = _path + ".damaged-1";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        // The bad file is moved, not copied, which leaves the path free for the next save.
        EXPECT_FALSE(fs::exists(_path));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(_path), std::string::npos);
        EXPECT_NE(log.Lines()[0].find(aside), std::string::npos);

        // The store carries on at the same path; the damaged copy stays untouched.
        store.SetInt("Wins", 1);
        ASSERT_EQ(store.Save(), StoreResult::Ok);
        EXPECT_EQ(ReadBytes(aside), c.bytes);
    }
}

TEST_F(PreferenceStoreTest, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
    // With 1 and 2 taken, the search for a free name has to go on to 3.
    WriteBytes(_path + ".damaged-1", "first");
    WriteBytes(_path + ".damaged-2", "second");
    WriteBytes(_path, "third");
    PreferenceStore store(_log);
    store.Open(_path);
    EXPECT_EQ(ReadBytes(_path + ".damaged-1"), "first");
    EXPECT_EQ(ReadBytes(_path + ".damaged-2"), "second");
    EXPECT_EQ(ReadBytes(_path + ".damaged-3"), "third");
    EXPECT_TRUE(_log.Contains(_path + ".damaged-3"));
}

TEST_F(PreferenceStoreTest, OddValuesAreDroppedAndGoodKeysKept) {
    // Mixes good keys with values the store cannot hold. Low is the smallest 32-bit integer and
    // stays, while Small is one below it and Big one above the largest, so both go; Whole goes
    // too, as 2.0 is written as a fraction. The bad bytes stand in ordinary literals because a raw
    // string would keep the escapes as text. The 100000 nested brackets could exhaust the stack of
    // a parser that calls itself for each level.
    const std::string original =
        R"({"Wins": 3, "Name": "Ann", "Low": -2147483648, "Ratio": 1.5, "Sound": true,
        "Big": 2147483648, "Small": -2147483649, "Nothing": null, "List": [1], "Whole": 2.0,
        "Huge": 1e400, "Max": 18446744073709551615, "Lone": "\ud800", "Dup": 1, "Dup": "two", )"
        "\"Bad\": \"\xc3\x28\", \"\xff\": 1, \"Deep\": " +
        std::string(100000, '[') + std::string(100000, ']') + "}";
    WriteBytes(_path, original);
    PreferenceStore store(_log);
    store.Open(_path);

    EXPECT_EQ(store.GetInt("Wins"), 3);
    EXPECT_EQ(store.GetString("Name"), "Ann");
    EXPECT_EQ(store.GetInt("Low"), INT_MIN);
    for (const char* odd : {"Ratio", "Sound", "Big", "Small", "Nothing", "List", "Whole", "Huge", "Max",
                            "Bad", "Lone", "Deep"}) {
        EXPECT_FALSE(store.HasKey(odd)) << odd;
        // Each dropped key has to be named in the log, in quotes, so that no value disappears
        // silently.
        EXPECT_TRUE(_log.Contains(std::string("\"") + odd + "\"")) << odd;
    }
    EXPECT_TRUE(_log.Contains("key \"\\xFF\"")) << "a key that is not UTF-8 is logged escaped";
    EXPECT_EQ(store.GetString("Dup"), "two") << "of a key given twice the last counts";
    EXPECT_TRUE(_log.Contains("\"Dup\" of " + _path + " is given more than once"));
    // The copy is the whole file byte for byte, including the values that were dropped.
    EXPECT_EQ(ReadBytes(_path + ".damaged-1"), original);
    EXPECT_TRUE(store.Dirty());  // the cleaned store replaces the file at the next save

    ASSERT_EQ(store.Save(), StoreResult::Ok);
    PreferenceStore reopened(_log);
    reopened.Open(_path);
    // Comparing the whole store shows that nothing else survived. The cleaned file then opens
    // without a second copy being made.
    EXPECT_EQ(reopened.ToJson(), R"({"Dup":"two","Low":-2147483648,"Name":"Ann","Wins":3})");
    EXPECT_FALSE(fs::exists(_path + ".damaged-2"));
}

TEST_F(PreferenceStoreTest, FlushSavesAboutASecondAfterTheFirstChange) {
    PreferenceStore store(_log);
    store.Open(_path);
    store.FlushIfDue(0.0);  // clean: nothing to do, and nothing dated
    store.SetInt("Wins", 1);
    store.FlushIfDue(5.0);    // the change is dated now
    store.SetInt("Wins", 2);  // a later change does not put the save off
    // The change was dated at 5.0, so it is due at 6.0 and 5.99 is still too early. The single
    // save then carries the later value, 2.
    for (double now : {5.5, 5.99}) {
        store.FlushIfDue(now);
        EXPECT_TRUE(store.Dirty()) << now;
        EXPECT_FALSE(fs::exists(_path)) << now;
    }
    store.FlushIfDue(6.0);
    EXPECT_FALSE(store.Dirty());
    PreferenceStore reopened(_log);
    reopened.Open(_path);
    EXPECT_EQ(reopened.GetInt("Wins"), 2);
}

TEST_F(PreferenceStoreTest, FlushCountsFrameStepsThatSumJustBelowASecond) {
    PreferenceStore store(_log);
    store.Open(_path);
    store.SetInt("Wins", 1);
    double now = 0;
    store.FlushIfDue(now);
    // Nine steps reach about 0.9 and must not save yet, so any allowance for rounding has to stay
    // smaller than a frame.
    for (int frame = 1; frame < 10; ++frame) {
        now += 0.1;
        store.FlushIfDue(now);
        ASSERT_TRUE(store.Dirty()) << "saved early at frame " << frame;
    }
    now += 0.1;  // ten steps of 0.1 add up to 0.9999999999999999
    // A bare comparison with 1.0 would miss this frame and save one frame late.
    store.FlushIfDue(now);
    EXPECT_FALSE(store.Dirty());
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsChangesRetriesADelayLaterAndSaysSoOnce) {
    // A plain file where a folder is needed makes the save fail for any user, which taking away
    // permissions would not do for root.
    const fs::path blocker = _dir / "blocker";
    WriteBytes(blocker.string(), "a file where a folder should be");
    PreferenceStore store(_log);
    store.Open((blocker / "prefs.json").string());
    store.SetInt("Wins", 1);
    EXPECT_EQ(store.Save(), StoreResult::WriteFailed);
    EXPECT_TRUE(store.Dirty());
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_TRUE(_log.Contains("could not create"));

    store.FlushIfDue(0.0);
    for (double now : {1.0, 1.5, 2.0, 3.0, 60.0}) store.FlushIfDue(now);  // fails again, quietly
    EXPECT_EQ(_log.Lines().size(), 1u) << "a save that keeps failing is logged once";
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.GetInt("Wins"), 1);

    // The last failed try was at 60.0, so the next is due at 61.0. At 60.5 the way is already
    // clear, yet the store still waits.
    fs::remove(blocker);
    store.FlushIfDue(60.5);
    EXPECT_TRUE(store.Dirty()) << "retried one delay after the last failure, not every frame";
    store.FlushIfDue(61.0);
    EXPECT_FALSE(store.Dirty());
    // The second line reports the recovery, which closes the one failure line before it.
    ASSERT_EQ(_log.Lines().size(), 2u);
    EXPECT_TRUE(_log.Contains("saved " + (blocker / "prefs.json").string() + " again"));
}

TEST_F(PreferenceStoreTest, LeftoversAtTheTemporaryNamesNeverBlockASave) {
    fs::create_directories(_path + ".tmp");  // a folder where older versions wrote their new file
    // Folders and a file occupy names that a save might pick, so a save has to find a free name
    // instead of relying on a fixed one.
    fs::create_directories(_path + ".tmp-ABCDEF");
    WriteBytes(_path + ".tmp-123456", R"({"Wins": 9)");  // a save cut short
    PreferenceStore store(_log);
    store.Open(_path);
    EXPECT_FALSE(fs::exists(_path + ".tmp-123456"));
    EXPECT_FALSE(_log.Contains(".tmp\"")) << "a folder is not reported removed";
    store.SetInt("Wins", 2);
    for (int save = 0; save < 3; ++save) {
        // A new value in each round keeps the store dirty, so every save has something to write.
        store.SetInt("Saves", save);
        ASSERT_EQ(store.Save(), StoreResult::Ok);
    }
    PreferenceStore reopened(_log);
    reopened.Open(_path);
    EXPECT_EQ(reopened.GetInt("Wins"), 2);
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(PreferenceStoreTest, FailedRenameKeepsChangesAndCleansUp) {
    PreferenceStore store(_log);
    store.Open(_path);
    // Made after opening, because Open would have set a folder aside. A file cannot be renamed
    // over a folder, so the save fails at its last step, with the temporary file already written
    // and in need of removal.
    fs::create_directories(fs::path(_path) / "occupied");  // a folder now stands at the path
    store.SetInt("Wins", 1);
    EXPECT_EQ(store.Save(), StoreResult::RenameFailed);
    EXPECT_TRUE(store.Dirty());
    EXPECT_TRUE(TemporaryFiles().empty());
    EXPECT_TRUE(_log.Contains(_path));
}

TEST_F(PreferenceStoreTest, WithoutAPathTheStoreLivesInMemory) {
    PreferenceStore store(_log);
    store.SetInt("Wins", 1);
    // Without a path a save succeeds with nothing written, so callers need no special case; only
    // the half save tells that there is no file.
    EXPECT_EQ(store.Save(), StoreResult::Ok);
    EXPECT_EQ(store.WriteTemporaryOnly(), StoreResult::NoFile);
    EXPECT_EQ(store.GetInt("Wins"), 1);
    EXPECT_TRUE(fs::is_empty(_dir));
}

TEST_F(PreferenceStoreTest, ToJsonIsCompactAndSorted) {
    PreferenceStore store(_log);
    store.SetString("b", "say \"hi\"");
    store.SetInt("a", -4);
    store.SetInt("C", 2);
    // Keys sort by byte value, which puts the capital C before the small a.
    EXPECT_EQ(store.ToJson(), R"({"C":2,"a":-4,"b":"say \"hi\""})");
    EXPECT_EQ(PreferenceStore(_log).ToJson(), "{}");
}

TEST_F(PreferenceStoreTest, BytesThatAreNotUtf8DoNotBreakSaving) {
    PreferenceStore store(_log);
    store.Open(_path);
    store.SetString("Name", "bad \xff byte");
    store.SetInt("Wins", 3);
    EXPECT_NE(store.ToJson().find("Wins"), std::string::npos);
    ASSERT_EQ(store.Save(), StoreResult::Ok);
    PreferenceStore reopened(_log);
    // Asks only that the key survives and that its neighbour is intact, not what text the bad byte
    // turns into.
    reopened.Open(_path);
    EXPECT_EQ(reopened.GetInt("Wins"), 3);
    EXPECT_TRUE(reopened.HasKey("Name"));
}

TEST_F(PreferenceStoreTest, AStoreThatIsNoFileOrTooLargeIsSetAsideUnread) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directories(fs::path(path) / "inside"); }},
        {"a FIFO, which would hang a read",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a file one byte over the size a store may have",
         [](const std::string& path) {
             WriteBytes(path, R"({"Wins": 3})");
             // Growing the file this way fills it with zero bytes and lands exactly one byte past
             // the limit, without the test writing them all.
             fs::resize_file(path, PreferenceStore::MAX_FILE_BYTES + 1);
         }},
        {"a link to a device that never ends",
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Log log;
        c.make(_path);
        PreferenceStore store(log);
        store.Open(_path);
        EXPECT_FALSE(store.HasKey("Wins"));
        // symlink_status looks at the link itself. Following it would find the device, and the
        // check has to show that the link was the thing moved.
        EXPECT_TRUE(fs::exists(fs::symlink_status(_path + ".damaged-1"))) << "set aside, not deleted";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("set aside")) << log.Lines()[0];
        store.SetInt("Wins", 1);
        ASSERT_EQ(store.Save(), StoreResult::Ok);
        // The save has to make a new regular file here, not write through to whatever stood at the
        // path before.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(_path)));
    }
}

TEST_F(PreferenceStoreTest, AStoreThatIsALinkIsWrittenThroughToItsTarget) {
    const fs::path real = _dir / "synced" / "real.json";
    fs::create_directories(real.parent_path());
    WriteBytes(real.string(), R"({"Wins": 4})");
    // Unlike the link to a device above, a link to a good store is kept. Renaming the new file
    // over the link would leave the target at 4 and cut the two apart.
    fs::create_symlink(real, _path);
    PreferenceStore store(_log);
    store.Open(_path);
    EXPECT_EQ(store.GetInt("Wins"), 4);
    store.SetInt("Wins", 5);
    ASSERT_EQ(store.Save(), StoreResult::Ok);
    EXPECT_TRUE(fs::is_symlink(_path)) << "the link is still a link";
    PreferenceStore reopened(_log);
    // Opens the target directly, so the 5 must have arrived there and not merely at the link's
    // path.
    reopened.Open(real.string());
    EXPECT_EQ(reopened.GetInt("Wins"), 5);
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(PreferenceStoreTest, CountersStopAtTheLargest32BitValue) {
    PreferenceStore store(_log);
    store.SetInt("Played", INT_MAX - 1);
    store.SetString("Named", "text");
    // The first step reaches INT_MAX and the other two stay there; adding on would overflow, which
    // is undefined for a signed int.
    for (int i = 0; i < 3; ++i) store.IncrementInt("Played");
    // A missing key starts from the given default, so 7 becomes 8.
    store.IncrementInt("Fresh", 7);
    store.IncrementInt("Named");
    EXPECT_EQ(store.GetInt("Played"), INT_MAX);
    EXPECT_EQ(store.GetInt("Fresh"), 8);
    EXPECT_EQ(store.GetInt("Named"), 1) << "a value of the other type counts from the default";
}

TEST_F(PreferenceStoreTest, AStoreIsWrittenCompactAndNeverLargerThanTheNextStartReads) {
    // Many keys, as a store changed from outside might hold: compact just under the limit.
    std::string compact = "{";
    // Builds entries such as "k0":0,"k1":1 up to 85 percent of the limit. That leaves room for one
    // more key, but little for spaces or line breaks between so many short entries.
    for (int key = 0; compact.size() < PreferenceStore::MAX_FILE_BYTES * 85 / 100; ++key)
        compact += (key > 0 ? ",\"k" : "\"k") + std::to_string(key) + "\":" + std::to_string(key);
    WriteBytes(_path, compact + "}");
    {
        PreferenceStore store(_log);
        store.Open(_path);
        store.SetInt("Wins", 1);
        ASSERT_EQ(store.Save(), StoreResult::Ok);
    }
    EXPECT_LE(fs::file_size(_path), PreferenceStore::MAX_FILE_BYTES);
    PreferenceStore reopened(_log);
    reopened.Open(_path);
    EXPECT_EQ(reopened.GetInt("Wins"), 1);
    // The text streamed after a check is evaluated only when the check fails. Here that means the
    // log has a line, so front() is never called on an empty list.
    EXPECT_FALSE(_log.Contains("set aside")) << _log.Lines().front();

    // A value that would take the store past the limit is held in memory, never written.
    const std::string onDisk = ReadBytes(_path);
    // The value alone fills the limit, so with its key and quotes the store is certain to exceed
    // it.
    reopened.SetString("Big", std::string(PreferenceStore::MAX_FILE_BYTES, 'x'));
    EXPECT_EQ(reopened.Save(), StoreResult::WriteFailed);
    EXPECT_EQ(reopened.Save(), StoreResult::WriteFailed);
    EXPECT_EQ(ReadBytes(_path), onDisk);
    ASSERT_EQ(_log.Lines().size(), 1u) << "said once";
    EXPECT_TRUE(_log.Contains("more than a store may be"));
    // Removing the large value is enough for saving to work again; the store does not have to be
    // reopened.
    reopened.DeleteKey("Big");
    EXPECT_EQ(reopened.Save(), StoreResult::Ok);
    EXPECT_TRUE(_log.Contains("saved " + _path + " again"));
}

TEST_F(PreferenceStoreTest, AByteOrderMarkBeforeTheStoreIsReadPast) {
    // These three bytes mark UTF-8 text and some editors add them. A store that begins with them
    // is a good one, so nothing is logged or set aside.
    WriteBytes(_path, "\xEF\xBB\xBF{\"TotalPlayed\": 3}");
    PreferenceStore store(_log);
    store.Open(_path);
    EXPECT_EQ(store.GetInt("TotalPlayed"), 3);
    EXPECT_TRUE(_log.Lines().empty()) << _log.Lines().front();
    EXPECT_FALSE(fs::exists(_path + ".damaged-1"));
}

TEST_F(PreferenceStoreTest, TextWhereANumberBelongsIsCopiedAsideBeforeTheGameCountsOverIt) {
    const std::string original = R"({"gamesWon": "12", "highest": "9", "Fresh": "a"})";
    WriteBytes(_path, original);
    PreferenceStore store(_log);
    store.Open(_path);
    EXPECT_EQ(store.GetInt("gamesWon"), 0) << "it reads as the default";
    EXPECT_FALSE(fs::exists(_path + ".damaged-1")) << "nothing is copied before anything is written";
    // The copy is made by the first write over the text, not by the save, so the file still holds
    // its original bytes at that moment.
    store.IncrementInt("gamesWon");
    EXPECT_EQ(ReadBytes(_path + ".damaged-1"), original);
    ASSERT_EQ(store.Save(), StoreResult::Ok);
    // The copy was of the whole file, so it already holds the old text of this key and a second
    // copy would add nothing.
    store.SetInt("highest", 20);  // the first copy holds this one too
    ASSERT_EQ(store.Save(), StoreResult::Ok);
    EXPECT_FALSE(fs::exists(_path + ".damaged-2"));
    EXPECT_TRUE(_log.Contains("\"highest\" held text where a number belongs; the original is kept as"));
    // No number was ever written to this key, so its text is kept.
    EXPECT_EQ(store.GetString("Fresh"), "a");
}

/// A storage in place of a file whose writes fail while `full` says so.
class FullStorage : public StoreStorage {
public:
    explicit FullStorage(bool& full) : _full(full) {}
    const std::string& Name() const override { return _name; }
    // Reports that nothing is stored yet, so the store starts empty.
    ReadOutcome Read(std::string&) override { return ReadOutcome::Missing; }
    bool Write(const std::string& text, std::string& failure) override {
        // A failed write leaves the last good text in place, as a file store does.
        if (_full)
            failure = "the storage is full";
        else
            written = text;
        return !_full;
    }
    std::string MoveAside() override { return {}; }
    std::string CopyAside() override { return {}; }
    std::string KeepAside(const std::string&, const std::string&) override { return {}; }
    std::string written;

private:
    // Refers to the test's own flag, so the test can switch failures after the store has taken the
    // storage. The flag has to outlive the storage.
    bool& _full;
    std::string _name = "page.store";
};

TEST_F(PreferenceStoreTest, AStorageThatCannotBeWrittenIsSaidOnceAndOnceMoreWhenItWorks) {
    bool full = true;
    auto storage = std::make_unique<FullStorage>(full);
    // Taken before the move, which leaves the pointer empty; the object itself stays at its
    // address, so the test can still look into it.
    const FullStorage& seen = *storage;
    PreferenceStore store(_log);
    store.Open(std::move(storage));
    // Sixty saves, each with a new value, all fail, and still only one line may be logged.
    for (int second = 0; second < 60; ++second) {
        store.SetInt("GlobalTime", second);
        EXPECT_EQ(store.Save(), StoreResult::WriteFailed);
    }
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_TRUE(_log.Contains("the storage is full"));
    full = false;
    EXPECT_EQ(store.Save(), StoreResult::Ok);
    // The last value, 59, was kept through all the failures and is written by the first save that
    // works.
    EXPECT_EQ(seen.written, "{\"GlobalTime\":59}\n");
    ASSERT_EQ(_log.Lines().size(), 2u);
    EXPECT_TRUE(_log.Contains("saved page.store again"));
}

TEST_F(PreferenceStoreTest, AReplacedStoreIsSavedAtOnceTakesNoMoreWritesAndReopensAsAnyStore) {
    PreferenceStore store(_log);
    store.Open(_path);
    store.SetInt("TotalPlayed", 2);
    std::string problem;
    // No save has run yet, so the copy checked below can only come from the values in memory.
    ASSERT_TRUE(store.ReplaceWith(R"({"TotalPlayed": 9, "HighestData": "x"})", problem)) << problem;
    EXPECT_EQ(ReadBytes(_path + ".damaged-1"), "{\"TotalPlayed\":2}\n") << "unsaved changes are in the copy";
    // After a replacement, writes are ignored until the store is opened again, so a game still
    // running cannot count over the new values.
    store.SetInt("TotalPlayed", 10);
    EXPECT_EQ(store.GetInt("TotalPlayed"), 9);
    EXPECT_EQ(ReadBytes(_path), "{\"HighestData\":\"x\",\"TotalPlayed\":9}\n");

    // Opening the same object again ends that state, and 10 is accepted where it was refused
    // before.
    store.Open(_path);
    store.SetInt("TotalPlayed", 10);
    EXPECT_EQ(store.GetInt("TotalPlayed"), 10) << "the next start on the store plays on with it";
}

}  // namespace
}  // namespace velmora
