/*
 * Tests the preferences store against real files: the round trip, the exact file layout, failed
 * saves, damaged or newer files, and a second process on the same folder. The usual path is to
 * fill a store, save it, and open another store on the same path to see what reached the disk.
 * Save replaces the file by way of a temporary one, so after a failure the disk must hold the old
 * or the new state whole, never a mix. Log lines caught by the fixture are part of the contract,
 * so many tests count them or require that there are none.
 */
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "prefs/PrefsFixture.hpp"

namespace {

using State = std::map<std::string, int32_t>;
using Step = Prefs::SaveStep;

// Clears first, so the store then holds exactly the given state. This changes memory only; the
// file stays as it was until Save.
void Fill(Prefs& prefs, const State& state) {
    prefs.DeleteAll();
    for (const auto& [key, value] : state) prefs.SetInt(key, value);
}

// The listed keys as the store holds them (absent keys left out).
State Read(const Prefs& prefs, const std::vector<std::string>& keys) {
    // An absent key reads as 0, so HasKey is asked first. Otherwise a lost key could not be told
    // from one stored as 0.
    State out;
    for (const auto& key : keys) {
        if (prefs.HasKey(key)) out[key] = prefs.GetInt(key);
    }
    return out;
}

// A key found in both states is listed twice, which does no harm because Read collects into a map.
std::vector<std::string> KeysOf(const State& a, const State& b = {}) {
    std::vector<std::string> keys;
    for (const auto& entry : a) keys.push_back(entry.first);
    for (const auto& entry : b) keys.push_back(entry.first);
    return keys;
}

using PrefsTest = PrefsFixture;

TEST_F(PrefsTest, EverySaveDataKeyAndOddKeysRoundTripExactly) {
    const State state = {
        {"VersionCode", 1}, {"LastestLevel", 22}, {"PlayerCharacter", 3}, {"SoundFX", 0},
        {"Music", 1}, {"Tutorial", 1}, {"FacebookShare", 1}, {"GoogleShare", 2}, {"RateGame", 1},
        {"LikeFacebook", 1}, {"JoinFB", 1}, {"FirstLose", -1}, {"BuyFirstOrder", 1},
        {"BestScoreEndless", INT32_MAX}, {"Coin", INT32_MIN}, {"HPUpgrade", 5},
        {"EnergyUpgrade", 0}, {"Skins.3", 1}, {"Skins.12", 7}, {"EquippedRing", 2},
        {"EquippedRing2", 4}, {"EquippedNeck1", -5}, {"EquippedEars", 9}, {"UnlockedRing_3", 1},
        {"UnlockedNeck1_4", 1}, {"UnlockedEars2_0", 1},
        // Keys the format must escape or could mistake for its own lines.
        {"with space", 11}, {"line\nbreak\r\n", 12}, {"tab\there", 13}, {"100%", 14},
        {"%41", 15}, {"", 16}, {"end", 17}, {"end 1 00000000", 18}, {"ZorvanPrefs 1", 19},
        {std::string("nul\0byte", 8), 20}, {"\xff\x80\x01", 21}, {"سکه", -2147483647},
    };
    {
        // The inner scope destroys this store before the next one opens, so what is read back can
        // only come from the file.
        Prefs prefs(path);
        Fill(prefs, state);
        EXPECT_TRUE(prefs.Dirty());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.Dirty());
    }
    const Prefs reopened(path);
    EXPECT_EQ(Read(reopened, KeysOf(state)), state);
    EXPECT_FALSE(reopened.HasKey("Skins.4"));
    // One saved key has a zero byte after "nul". If keys were cut at that byte, this shorter key
    // would exist.
    EXPECT_FALSE(reopened.HasKey("nul"));
    EXPECT_FALSE(reopened.Dirty());
    EXPECT_TRUE(logs.empty());
}

// Stored files rely on this exact layout: changing it needs a new format version.
TEST_F(PrefsTest, FileLayoutIsStable) {
    // Entries are sorted by the bytes of the key, not by insertion: %, Coin, Skins.3, a b. In keys
    // % is written as %25 and a space as %20. The last line holds the number of entries, 4, and a
    // checksum.
    const std::string golden =
        "ZorvanPrefs 1\n%25 -2147483648\nCoin 250\nSkins.3 1\na%20b -7\nend 4 3b24f58b\n";
    Prefs prefs(path);
    Fill(prefs, {{"a b", -7}, {"Skins.3", 1}, {"Coin", 250}, {"%", INT32_MIN}});
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadFile(path), golden);

    // The file is written from the literal, so reading is checked against the fixed layout and not
    // merely against what Save produces.
    WriteFile(path, golden);
    const Prefs reopened(path);
    EXPECT_EQ(reopened.GetInt("a b"), -7);
    EXPECT_EQ(reopened.GetInt("%"), INT32_MIN);
}

TEST_F(PrefsTest, EditsMarkDirtyOnlyWhenTheyChangeSomething) {
    Prefs prefs(path);
    EXPECT_FALSE(Exists(path));  // opening creates nothing
    EXPECT_EQ(prefs.GetInt("Coin"), 0);
    // The fallback is returned but not stored, so the store stays clean.
    EXPECT_EQ(prefs.GetInt("HPUpgrade", -3), -3);
    EXPECT_FALSE(prefs.Dirty());

    prefs.SetInt("Coin", 0);  // an absent key written with 0 now exists
    EXPECT_TRUE(prefs.HasKey("Coin"));
    EXPECT_TRUE(prefs.Dirty());
    ASSERT_TRUE(prefs.Save());

    // Writing the value already there and deleting an absent key are both no change, so neither
    // may cause another save.
    prefs.SetInt("Coin", 0);
    prefs.DeleteKey("Music");
    EXPECT_FALSE(prefs.Dirty());
    prefs.DeleteKey("Coin");
    EXPECT_TRUE(prefs.Dirty());
    // Puts an entry back, so that DeleteAll below has something to remove and must mark the store
    // dirty.
    prefs.SetInt("Music", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Dirty());
    ASSERT_TRUE(prefs.Save());

    // Proves that the deletions reached the file and not just the memory of the first store.
    const Prefs reopened(path);
    EXPECT_FALSE(reopened.HasKey("Music"));
    EXPECT_FALSE(reopened.HasKey("Coin"));
    EXPECT_TRUE(logs.empty());
}

TEST_F(PrefsTest, EmptyPathLivesInMemoryOnly) {
    const auto previous = std::filesystem::current_path();
    // Makes the test folder the working directory, so a file created by mistake from the empty
    // path would land where it can be counted.
    std::filesystem::current_path(dir);
    WriteFile(".tmp", "someone's file");  // must not be taken for a left-over save
    Prefs prefs("");
    prefs.SetInt("Coin", 3);
    // With no file to write, Save still reports success and clears the dirty mark, so callers need
    // no special case.
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.Dirty());
    EXPECT_EQ(prefs.GetInt("Coin"), 3);
    // The working directory belongs to the whole process, and this folder is deleted after the
    // test, so it is restored first.
    std::filesystem::current_path(previous);
    // Counts the folder's entries; the empty braces stand for the end iterator. Only the file
    // written above may be there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    EXPECT_EQ(ReadFile(dir + "/.tmp"), "someone's file");
    EXPECT_TRUE(logs.empty());
}

TEST_F(PrefsTest, FailureAtAnySaveStepLeavesOneCompleteState) {
    // The two states differ in every way that matters: Coin changes, Skins.3 goes, EquippedRing2
    // arrives and Music stays. A mix of both would equal neither.
    const State before = {{"Coin", 100}, {"Skins.3", 1}, {"Music", 1}};
    const State after = {{"Coin", 250}, {"EquippedRing2", 4}, {"Music", 1}};
    const auto keys = KeysOf(before, after);
    // Only a failure while syncing the folder comes after the rename, so there Save reports
    // failure although the new state is already on disk.
    const struct {
        Step step;
        bool newStateOnDisk;  // the rename already happened
    } cases[] = {
        {Step::OpenTemp, false}, {Step::Write, false}, {Step::Flush, false}, {Step::Sync, false},
        {Step::Close, false},    {Step::Rename, false}, {Step::SyncDir, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        logs.clear();
        {
            Prefs prefs(path);
            Fill(prefs, before);
            ASSERT_TRUE(prefs.Save());
        }
        Prefs prefs(path);
        Fill(prefs, after);
        // Armed after the first state has been saved, so it hits the save of the second one.
        Prefs::FailAtStepForTesting(c.step);
        EXPECT_FALSE(prefs.Save());
        EXPECT_EQ(LogCount(LogLevel::Error), 1u);
        EXPECT_EQ(logs.size(), 1u);
        // The store stays dirty and keeps the new values in memory, so the caller can simply save
        // again.
        EXPECT_TRUE(prefs.Dirty());
        EXPECT_EQ(Read(prefs, keys), after);
        EXPECT_FALSE(Exists(Prefs::TempPathFor(path)));
        // A temporary store on the same path shows what is on disk, while the first store still
        // holds its own values.
        EXPECT_EQ(Read(Prefs(path), keys), c.newStateOnDisk ? after : before);

        // The failure was one-shot: the next save goes through.
        EXPECT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.Dirty());
        EXPECT_EQ(Read(Prefs(path), keys), after);
        // Still the one error from before: neither the working save nor the reopened stores added
        // a line.
        EXPECT_EQ(LogCount(LogLevel::Warning) + LogCount(LogLevel::Error), 1u);
    }
}

// A crash before the rename leaves the temporary file behind, complete or not: it never wins.
TEST_F(PrefsTest, LeftOverTemporaryFileIsIgnoredAndRemoved) {
    const State current = {{"Coin", 5}, {"LastestLevel", 3}};
    // A complete, valid save with other values. If a left-over file were ever preferred, Coin
    // would read 999 instead of 5.
    std::string otherFile;
    {
        Prefs other(dir + "/other.dat");
        Fill(other, {{"Coin", 999}, {"LastestLevel", 21}, {"Skins.3", 1}});
        ASSERT_TRUE(other.Save());
        otherFile = ReadFile(other.Path());
    }
    // The whole file, its first half and an empty file stand for the moments at which a crash can
    // stop the writing.
    const std::string leftovers[] = {otherFile, otherFile.substr(0, otherFile.size() / 2), ""};
    for (const auto& leftover : leftovers) {
        SCOPED_TRACE(leftover.size());
        {
            Prefs prefs(path);
            Fill(prefs, current);
            ASSERT_TRUE(prefs.Save());
        }
        WriteFile(Prefs::TempPathFor(path), leftover);
        const Prefs reopened(path);
        // Skins.3 exists only in the left-over file, so its absence shows that nothing was merged
        // in.
        EXPECT_EQ(Read(reopened, {"Coin", "LastestLevel", "Skins.3"}), current);
        EXPECT_FALSE(Exists(Prefs::TempPathFor(path)));
        EXPECT_EQ(LogCount(LogLevel::Warning) + LogCount(LogLevel::Error), 0u);
    }
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndTheStoreStartsFromDefaults) {
    const State saved = {{"Coin", 1234}, {"LastestLevel", 7}, {"with space", -1}};
    std::string good;
    {
        Prefs prefs(path);
        Fill(prefs, saved);
        ASSERT_TRUE(prefs.Save());
        good = ReadFile(path);
    }
    std::string wrongChecksum = good;
    // Replaces only the first digit, so 1234 becomes 5234. The line still parses, and only the
    // checksum can reveal the change.
    wrongChecksum[wrongChecksum.find("1234")] = '5';  // still well-formed, different value
    std::string wrongCount = good;
    wrongCount.replace(wrongCount.find("end 3"), 5, "end 2");
    std::string binary;
    // Repeatable bytes without the expected header, starting 11, 84, 157; no random source is
    // needed.
    for (int i = 0; i < 300; ++i) binary += static_cast<char>((i * 73 + 11) & 0xFF);

    // The header with its line break is 14 bytes long. Cutting at 20 therefore leaves "Coin 1",
    // which looks like an entry but has lost the rest of 1234. Searching for a line break from 15
    // finds the end of that first entry, and dropping 4 bytes from the end removes the line break
    // and three checksum digits.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the header", good.substr(0, 5)},
        {"cut after the header", good.substr(0, 14)},
        {"cut inside an entry", good.substr(0, 20)},
        {"cut after an entry", good.substr(0, good.find('\n', 15) + 1)},
        {"cut inside the end line", good.substr(0, good.size() - 4)},
        {"last line break missing", good.substr(0, good.size() - 1)},
        {"wrong checksum", wrongChecksum},
        {"wrong count", wrongCount},
        {"junk after the end line", good + "Coin 1\n"},
        {"binary garbage", binary},
        {"text garbage", "Coin=1234\nLastestLevel=7\n"},
        {"unknown format", "ZorvanPrefs x\nend 0 00000000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        // Frees the first name, so that the case's copy lands there again and not under the next
        // number.
        std::filesystem::remove(path + ".damaged-1");
        WriteFile(path, c.bytes);

        Prefs prefs(path);
        // No entry may be rescued from a damaged file, not even those before the damage.
        EXPECT_TRUE(Read(prefs, KeysOf(saved)).empty());
        EXPECT_FALSE(prefs.Dirty());
        // The file is moved, not copied: its old name is free and its bytes survive unchanged
        // under the new one.
        EXPECT_FALSE(Exists(path));
        EXPECT_EQ(ReadFile(path + ".damaged-1"), c.bytes);
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].first, LogLevel::Warning);
        // The warning has to name the file, so that a player's log shows which one was set aside.
        EXPECT_NE(logs[0].second.find(path), std::string::npos) << logs[0].second;

        // Starting over works and leaves the set-aside copy alone.
        prefs.SetInt("Coin", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Prefs(path).GetInt("Coin"), 1);
        EXPECT_EQ(ReadFile(path + ".damaged-1"), c.bytes);
        std::filesystem::remove(path);
    }
}

TEST_F(PrefsTest, DamagedFileTakesTheNextFreeName) {
    WriteFile(path + ".damaged-1", "first");
    WriteFile(path + ".damaged-2", "second");
    WriteFile(path, "garbage");
    // Names 1 and 2 are taken, so the garbage must go to 3 without overwriting earlier copies.
    const Prefs prefs(path);
    EXPECT_EQ(ReadFile(path + ".damaged-1"), "first");
    EXPECT_EQ(ReadFile(path + ".damaged-2"), "second");
    EXPECT_EQ(ReadFile(path + ".damaged-3"), "garbage");
    EXPECT_EQ(LogCount(LogLevel::Warning), 1u);
}

TEST_F(PrefsTest, DefaultPathCreatesTheDataFolder) {
    // Two levels that do not exist yet, so creating only the last folder would not be enough.
    const std::string dataDir = dir + "/nested/data";
    const std::string file = Prefs::DefaultPath(dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(dataDir));
    // A trailing slash must not lead to another path for the same folder.
    EXPECT_EQ(Prefs::DefaultPath(dataDir + "/"), file);
    Prefs prefs(file);
    prefs.SetInt("VersionCode", 1);
    EXPECT_TRUE(prefs.Save());

    // Without a data folder the per-user folder is used; point it into the test folder.
    const char* oldXdg = ::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. After that the pointer serves
    // only to tell whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
    const std::string userFile = Prefs::DefaultPath("");
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    // A search from the end limited to position 0 tests whether the path starts with this folder.
    EXPECT_EQ(userFile.rfind(dir + "/xdg/", 0), 0u) << userFile;
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(userFile).parent_path()));
}

// A file from a later version of the game is neither set aside nor overwritten: the game plays
// on without saving and says so once.
TEST_F(PrefsTest, NewerFormatIsKeptAsItIsAndNeverOverwritten) {
    // The version is 2 and an entry has an extra field. The higher version must be noticed before
    // the rest is judged, or the file would be set aside as damaged.
    const std::string newer = "ZorvanPrefs 2\nCoin 5 extra\nend 1 00000000\n";
    WriteFile(path, newer);
    Prefs prefs(path);
    EXPECT_FALSE(prefs.savingOffReason().empty());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].second.find("newer version"), std::string::npos) << logs[0].second;
    prefs.SetInt("Coin", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    // Both refused saves stay silent, as the reason was already logged on opening.
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(ReadFile(path), newer);
    EXPECT_FALSE(Exists(path + ".damaged-1"));
}

// A second copy of the game on the same folder (another process) reads the store, never writes
// it, and leaves the owner's temporary files alone; once the owner is gone the folder is free.
TEST_F(PrefsTest, ASecondCopyReadsButNeverWrites) {
    {
        Prefs first(path);
        first.SetInt("Coin", 700);
        ASSERT_TRUE(first.Save());
    }
    // Two pipes set the order: the owner reports on the first that it has opened the store, then
    // waits on the second until the parent has finished its checks.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        Log::SetSink([](LogLevel, const std::string&) {});
        Prefs prefs(path);
        char byte = 's';
        // Different exit codes show which step of the child failed; the parent prints the status.
        if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
        if (::read(done[0], &byte, 1) != 1) ::_exit(4);
        ::_exit(prefs.savingOffReason().empty() ? 0 : 5);
    }
    char byte = 0;
    // Blocks until the owner has the store open, so the store opened below is certain to be the
    // second one.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // Written while the owner is running. The second copy must leave it alone, because it could
    // belong to a save in progress.
    WriteFile(Prefs::TempPathFor(path) + ".1.1", "the owner's save in progress");
    {
        Prefs second(path);
        // Reading still works without the right to save.
        EXPECT_EQ(second.GetInt("Coin"), 700);
        EXPECT_FALSE(second.savingOffReason().empty());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].second.find("another copy"), std::string::npos) << logs[0].second;
        second.SetInt("Coin", 1);
        EXPECT_FALSE(second.Save());
        EXPECT_TRUE(Exists(Prefs::TempPathFor(path) + ".1.1"));
    }
    EXPECT_EQ(::write(done[1], "d", 1), 1);
    int status = 0;
    // The child ends with _exit, which runs no destructors, so the folder becomes free through the
    // end of the process alone. Waiting for that makes the next open reliable.
    ASSERT_EQ(::waitpid(owner, &status, 0), owner);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);

    // Now the only user of the folder, this store may save again and also clears the temporary
    // file left above.
    Prefs after(path);
    EXPECT_TRUE(after.savingOffReason().empty());
    EXPECT_EQ(after.GetInt("Coin"), 700);
    EXPECT_FALSE(Exists(Prefs::TempPathFor(path) + ".1.1"));  // the owner now clears leftovers
    after.SetInt("Coin", 701);
    EXPECT_TRUE(after.Save());
}

// Odd things under the store's names never block the start nor make saving fail silently.
TEST_F(PrefsTest, OddFilesInTheDataFolderNeverBlock) {
    // Each case puts something unusual under one of the store's names. setAside tells whether it
    // has to be moved out of the way under the damaged name, which applies only to the store's own
    // path. Opening a FIFO for reading normally blocks until a writer comes, so that case would
    // hang if the store were opened carelessly.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        bool setAside;
    } cases[] = {
        {"a FIFO as the store", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, true},
        {"a folder as the store", [](const std::string& p) { std::filesystem::create_directory(p); }, true},
        {"a folder as the temporary file",
         [](const std::string& p) { std::filesystem::create_directory(Prefs::TempPathFor(p)); }, false},
        {"a folder as the lock file", [](const std::string& p) { std::filesystem::create_directory(p + ".lock"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty folder, since a folder or FIFO left by the previous case would
        // change the result.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        logs.clear();
        c.make(path);
        Prefs prefs(path);
        EXPECT_TRUE(prefs.savingOffReason().empty());
        EXPECT_EQ(Exists(path + ".damaged-1"), c.setAside);
        EXPECT_LE(logs.size(), 1u);
        prefs.SetInt("Coin", 3);
        EXPECT_TRUE(prefs.Save());
        // Reads through another store, to show that the save really reached the disk despite the
        // odd entry.
        EXPECT_EQ(Prefs(path).GetInt("Coin"), 3);
    }
}

TEST_F(PrefsTest, TheSameSaveFailureIsLoggedOnceUntilASaveWorks) {
    Prefs prefs(path);
    // The injected failure works once, so it is armed again for each call, and a new value keeps
    // the store dirty.
    const auto failing = [&](int value) {
        prefs.SetInt("Coin", value);
        Prefs::FailAtStepForTesting(Prefs::SaveStep::Rename);
        return prefs.Save();
    };
    EXPECT_FALSE(failing(1));
    EXPECT_FALSE(failing(2));
    EXPECT_FALSE(failing(3));
    EXPECT_EQ(LogCount(LogLevel::Error), 1u);
    // Nothing is armed any more, so this save succeeds. It also ends the silence: the next
    // failure, though of the same kind, is logged as the second error.
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(failing(4));
    EXPECT_EQ(LogCount(LogLevel::Error), 2u);
}

}  // namespace
