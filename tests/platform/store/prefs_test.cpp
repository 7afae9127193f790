/*
 * Runs Prefs on a real Storage in a temporary folder and checks what reaches prefs.json. A Prefs
 * reads the file when it is built, keeps changes in memory as dirty, and writes them on flush or,
 * in the frame loop, on flushWhenDue. Many checks therefore build a second Prefs on the same
 * storage, which sees only what was written. Files that cannot be read in full are moved aside
 * under a new name, and changes whose write fails are kept for a later try.
 */
#include "platform/store/prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/store/storage.h"
#include "tests/platform/store/temp_dir.h"

namespace fs = std::filesystem;
using pf::Prefs;
using pf::Storage;

namespace {

// The member order matters: storage is built from tmp's path, so tmp must be declared first, and
// it is then destroyed after storage.
struct PrefsFixture : ::testing::Test {
    TempDir tmp;
    Storage storage{tmp.path() / "data"};

    std::string fileText() { return storage.readText("prefs.json").value_or("<missing>"); }
};

}  // namespace

using PrefsStore = PrefsFixture;

TEST_F(PrefsStore, IntsAndFloatsSurviveAReloadExactly) {
    const std::pair<const char*, int> ints[] = {
        {"zero", 0}, {"Level", 3}, {"negative", -17}, {"min", INT_MIN}, {"max", INT_MAX}};
    // The values include the largest float, the smallest normal and the smallest denormal, and
    // fractions such as 0.1 that binary cannot hold exactly. The text in the file needs enough
    // digits to give back the same float.
    const std::pair<const char*, float> floats[] = {
        {"tenth", 0.1f},         {"third", 1.f / 3.f},           {"negZero", -0.f},
        {"floatMax", FLT_MAX},   {"lowest", -FLT_MAX},           {"tiny", FLT_MIN},
        {"denorm", 1.4013e-45f}, {"volume", 0.700000047683716f}, {"time", 3599.99f},
    };
    {
        Prefs prefs(&storage);
        for (const auto& [key, v] : ints) prefs.setInt(key, v);
        for (const auto& [key, v] : floats) prefs.setFloat(key, v);
        // A value of the other type replaces the first.
        prefs.setInt("retyped", 1);
        prefs.setFloat("retyped", 2.5f);
        ASSERT_TRUE(prefs.dirty());
        ASSERT_TRUE(prefs.flush());
        EXPECT_FALSE(prefs.dirty());
    }
    const Prefs back(&storage);
    EXPECT_FALSE(back.movedAside());
    for (const auto& [key, v] : ints) EXPECT_EQ(back.getInt(key, 99), v) << key;
    for (const auto& [key, v] : floats) {
        // Compared bit by bit because -0.f == 0.f, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.getFloat(key, 99.f)),
                  std::bit_cast<std::uint32_t>(v))
            << key;
    }
    // A key read through the other type gives the default.
    EXPECT_EQ(back.getInt("tenth", 7), 7);
    EXPECT_EQ(back.getFloat("Level", 7.f), 7.f);
    EXPECT_EQ(back.getInt("retyped", 7), 7);
    EXPECT_EQ(back.getFloat("retyped"), 2.5f);
    EXPECT_EQ(back.getInt("absent"), 0);
    EXPECT_EQ(back.getFloat("absent"), 0.f);
}

TEST_F(PrefsStore, DeletesReachTheFile) {
    Prefs prefs(&storage);
    prefs.setInt("GamesWon0", 4);
    prefs.setInt("GamesWon1", 2);
    prefs.setFloat("BestTime0", 61.5f);
    ASSERT_TRUE(prefs.flush());

    prefs.deleteKey("GamesWon0");
    EXPECT_FALSE(prefs.hasKey("GamesWon0"));
    ASSERT_TRUE(prefs.flush());
    // A new Prefs is needed here, since prefs would answer from memory whether or not the deletion
    // was written.
    Prefs back(&storage);
    EXPECT_FALSE(back.hasKey("GamesWon0"));
    EXPECT_EQ(back.getInt("GamesWon1"), 2);
    EXPECT_EQ(back.getFloat("BestTime0"), 61.5f);

    back.deleteAll();
    ASSERT_TRUE(back.flush());
    EXPECT_FALSE(Prefs(&storage).hasKey("GamesWon1"));
}

TEST_F(PrefsStore, WritesOnlyWhenSomethingChanged) {
    Prefs prefs(&storage);
    prefs.setInt("Bg", 2);
    ASSERT_TRUE(prefs.flush());
    // With the file gone, any write would bring it back, so its absence below shows that the flush
    // wrote nothing.
    fs::remove(tmp.path() / "data" / "prefs.json");

    // Same values, deleting what is absent, and a clean flush do not touch the disk.
    prefs.setInt("Bg", 2);
    prefs.deleteKey("never");
    EXPECT_FALSE(prefs.dirty());
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(storage.exists("prefs.json"));

    prefs.setFloat("Bg", 2.f);  // another type is a change
    EXPECT_TRUE(prefs.dirty());
}

TEST_F(PrefsStore, UnsavedChangesAreDroppedByReload) {
    Prefs prefs(&storage);
    prefs.setInt("CardBg", 1);
    ASSERT_TRUE(prefs.flush());
    prefs.setInt("CardBg", 5);
    prefs.setInt("CardStyle", 2);
    // This goes back to the last flushed state: the change from 1 to 5 is undone and the key added
    // since then disappears.
    prefs.reload();
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(prefs.getInt("CardBg"), 1);
    EXPECT_FALSE(prefs.hasKey("CardStyle"));
}

TEST_F(PrefsStore, FilesItCannotReadAreMovedAsideNotWrittenOver) {
    // These are JSON values that are not objects, objects cut short, an object without one usable
    // entry, raw bytes, and text after the end. The raw bytes are given with a length because a
    // plain C string would end at the leading zero byte.
    const std::string cases[] = {
        "null",
        "[1,2]",
        "\"text\"",
        "42",
        "{\"Level\": {\"i\": 2}",
        "{\"Level\": {\"i\": 2}, ",
        "{\"Level\": 2, \"Bg\": [1], \"CardBg\": \"3\"}",
        std::string("\x00\xff\xfe{\"Level\"\x80\x01", 11),
        "{\"Level\": {\"i\": 2}} trailing",
    };
    // Eight digits, six digits and an optional counter. Several files can be set aside within one
    // second here, so the counter keeps their names apart; the set below checks that each name is
    // new.
    const std::regex dated(R"(prefs\.unreadable-\d{8}-\d{6}(-\d+)?\.json)");
    std::set<std::string> aside;
    for (const auto& text : cases) {
        ASSERT_TRUE(storage.writeAtomic("prefs.json", text));
        Prefs prefs(&storage);
        EXPECT_FALSE(prefs.hasKey("Level")) << text;
        EXPECT_FALSE(prefs.dirty()) << text;
        ASSERT_TRUE(prefs.movedAside()) << text;
        const std::string name = prefs.movedAside()->filename().string();
        EXPECT_TRUE(std::regex_match(name, dated)) << name;
        EXPECT_EQ(storage.readText(name), text);
        EXPECT_FALSE(storage.exists("prefs.json")) << text;
        // The first write makes a new file and leaves the old one where it was put.
        prefs.setInt("Level", 3);
        ASSERT_TRUE(prefs.flush());
        EXPECT_EQ(Prefs(&storage).getInt("Level"), 3);
        EXPECT_EQ(storage.readText(name), text);
        EXPECT_TRUE(aside.insert(name).second) << "one name for two files: " << name;
    }
}

TEST_F(PrefsStore, WhatItCanReadOfAFileIsKeptAndTheFileSetAside) {
    // One good entry, one with text for an integer, and one beyond the float range (1e300 against
    // about 3.4e38). The good entry is loaded, and the whole file is still set aside so that the
    // skipped ones are not lost.
    const std::string text = R"({"Level": {"i": 2}, "Bg": {"i": "5"}, "time": {"f": 1e300}})";
    ASSERT_TRUE(storage.writeAtomic("prefs.json", text));
    Prefs prefs(&storage);
    EXPECT_EQ(prefs.getInt("Level"), 2);
    EXPECT_FALSE(prefs.hasKey("Bg"));
    ASSERT_TRUE(prefs.movedAside());
    EXPECT_EQ(storage.readText(prefs.movedAside()->filename()), text);

    // A file the store wrote itself, and an empty one, are not set aside.
    prefs.setInt("lunchCounter", 2);
    // JSON has no infinity, so the value is left out: the flush succeeds, and the next Prefs finds
    // a readable file without the key.
    prefs.setFloat("volume", std::numeric_limits<float>::infinity());
    ASSERT_TRUE(prefs.flush());
    EXPECT_FALSE(Prefs(&storage).movedAside()) << fileText();
    EXPECT_FALSE(Prefs(&storage).hasKey("volume"));
    ASSERT_TRUE(storage.writeAtomic("prefs.json", ""));
    EXPECT_FALSE(Prefs(&storage).movedAside());
}

TEST_F(PrefsStore, SkipsSingleEntriesOfTheWrongShape) {
    // A bad entry is dropped alone while the good ones load. 4294967296 is 2^32 and would wrap to
    // 0 in 32 bits, and -2147483649 is one below INT_MIN, so both are refused. A whole number
    // under "f" is accepted, but not an entry with both types.
    ASSERT_TRUE(storage.writeAtomic("prefs.json", R"({
        "int": {"i": 5},
        "float": {"f": 0.25},
        "floatWrittenWhole": {"f": 2},
        "negative": {"i": -3},
        "intAsText": {"i": "5"},
        "intWithFraction": {"i": 1.5},
        "intTooLarge": {"i": 4294967296},
        "intTooSmall": {"i": -2147483649},
        "floatTooLarge": {"f": 1e300},
        "floatNull": {"f": null},
        "floatBool": {"f": true},
        "bothTypes": {"i": 1, "f": 2.0},
        "unknownType": {"s": 1},
        "emptyObject": {},
        "bare": 7,
        "list": [{"i": 1}]
    })"));
    const Prefs prefs(&storage);
    EXPECT_TRUE(prefs.movedAside());
    EXPECT_EQ(prefs.getInt("int"), 5);
    EXPECT_EQ(prefs.getInt("negative"), -3);
    EXPECT_EQ(prefs.getFloat("float"), 0.25f);
    EXPECT_EQ(prefs.getFloat("floatWrittenWhole"), 2.f);
    for (const char* key :
         {"intAsText", "intWithFraction", "intTooLarge", "intTooSmall", "floatTooLarge",
          "floatNull", "floatBool", "bothTypes", "unknownType", "emptyObject", "bare", "list"}) {
        EXPECT_FALSE(prefs.hasKey(key)) << key;
    }
}

TEST_F(PrefsStore, FailedFlushStaysDirtyUntilAWriteSucceeds) {
    // A folder in the way of the file makes every write fail.
    fs::create_directory(tmp.path() / "data" / "prefs.json");
    Prefs prefs(&storage);
    EXPECT_FALSE(prefs.movedAside());
    prefs.setInt("lunchCounter", 1);
    // A failed flush loses nothing: the value stays readable, and dirty stays set so that the
    // later flush writes it. That success also clears the error.
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(prefs.dirty());
    EXPECT_TRUE(prefs.writeFailing());
    EXPECT_NE(prefs.lastWriteError(), 0);
    EXPECT_EQ(prefs.getInt("lunchCounter"), 1);

    fs::remove(tmp.path() / "data" / "prefs.json");
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(prefs.dirty());
    EXPECT_FALSE(prefs.writeFailing());
    EXPECT_EQ(prefs.lastWriteError(), 0);
    EXPECT_EQ(Prefs(&storage).getInt("lunchCounter"), 1);
}

// Ten minutes of frames with a change in every one while no write can succeed: a handful of
// attempts at growing intervals, not one a frame; a forced flush still tries at once, and the
// first write that succeeds ends the waiting.
TEST_F(PrefsStore, FailingWritesBackOffInTheFrameLoop) {
    fs::create_directory(tmp.path() / "data" / "prefs.json");
    Prefs prefs(&storage);
    std::vector<double> attempts;
    double t = 0.0;
    // 36000 frames of 1/60 s on the test's own clock, so no real time is spent waiting. A change
    // in failedWrites marks a frame in which a write was tried.
    for (int frame = 0; frame < 60 * 600; ++frame, t += 1.0 / 60.0) {
        prefs.setInt("frame", frame);
        const int before = prefs.failedWrites();
        prefs.flushWhenDue(t);
        if (prefs.failedWrites() != before) attempts.push_back(t);
    }
    ASSERT_GE(attempts.size(), 3u);
    EXPECT_LE(attempts.size(), 20u);
    EXPECT_EQ(attempts[0], 0.0);
    // Gaps may not shrink until they reach the longest delay. The 0.1 s allows for a due attempt
    // waiting for the next frame, and 1e-9 for rounding in the summed t. Comparing two gaps takes
    // three attempts, hence i >= 2.
    for (size_t i = 1; i < attempts.size(); ++i) {
        const double gap = attempts[i] - attempts[i - 1];
        EXPECT_GE(gap, Prefs::kFirstRetryDelay - 1e-9) << "attempt " << i;
        EXPECT_LE(gap, Prefs::kLongestRetryDelay + 0.1) << "attempt " << i;
        if (i >= 2) {
            EXPECT_GE(gap + 1e-9,
                      std::min(attempts[i - 1] - attempts[i - 2], Prefs::kLongestRetryDelay))
                << "attempt " << i;
        }
    }
    EXPECT_EQ(prefs.failedWrites(), static_cast<int>(attempts.size()));

    const int failed = prefs.failedWrites();
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(prefs.failedWrites(), failed + 1);

    // The last change is still dirty, so no new one is needed. The loop below allows 65 seconds of
    // frames and stops once the store is clean.
    fs::remove(tmp.path() / "data" / "prefs.json");
    // Within the longest delay the waiting write goes through, and then every frame's change
    // is written again at once.
    for (int frame = 0; frame < 60 * 65 && prefs.dirty(); ++frame, t += 1.0 / 60.0)
        prefs.flushWhenDue(t);
    EXPECT_FALSE(prefs.dirty());
    EXPECT_FALSE(prefs.writeFailing());
    prefs.setInt("frame", -1);
    // This change goes out in the first call after it, so no delay is left over from the failures.
    EXPECT_TRUE(prefs.flushWhenDue(t));
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(Prefs(&storage).getInt("frame"), -1);
}

TEST(PrefsWithoutStorage, KeepsValuesInMemoryButCannotFlush) {
    // A null storage is allowed: set and get work in memory, while flush reports false and leaves
    // the store dirty because nothing was saved.
    Prefs prefs(nullptr);
    prefs.setFloat("SoundVolume", 0.5f);
    EXPECT_EQ(prefs.getFloat("SoundVolume"), 0.5f);
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(prefs.dirty());
}
