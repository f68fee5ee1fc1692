#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The key-value store of 32-bit integers that holds the player's progress on the device.
//
// Everything lives in memory; Save() writes the whole store to its file atomically (temporary
// file, flush, sync, rename over the old file, sync of the folder), so a crash at any instant
// leaves either the previous or the new complete state on disk. A damaged file found on opening
// is moved aside (kept, never overwritten), the store starts empty and one warning is logged.
// Save() is explicit: nothing is written by the constructor or the destructor.
//
// One game owns a store at a time: opening takes an exclusive lock beside the file. A second
// copy of the game on the same folder reads the store but never writes it (one line says so).
// A file written by a newer version of the game is never touched either: it is read as far as
// this version can, and saving stays off.
class Prefs {
public:
    // The steps of a save, in order; used to inject failures in tests.
    enum class SaveStep { None, OpenTemp, Write, Flush, Sync, Close, Rename, SyncDir };

    // Loads the store from `path`. A missing file is a fresh, empty store; nothing is created
    // until Save(). A left-over temporary file from an interrupted save is removed. An empty
    // path makes a store that lives in memory only (Save() writes nothing and succeeds).
    explicit Prefs(std::string path);
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    Prefs(Prefs&&) = default;
    Prefs& operator=(Prefs&&) = default;

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, int32_t value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every key that starts with `prefix`, in ascending byte order.
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) const;

    // Writes the store to its file. On an I/O failure: false, one error line in the log, the
    // in-memory state and the file on disk unchanged (or already replaced, when only the final
    // folder sync failed), and the store stays dirty so a later Save() retries.
    bool Save();
    // Changed since the last successful Save() (or since opening).
    bool Dirty() const { return dirty_; }
    const std::string& Path() const { return path_; }
    // Why this store never writes its file (another copy holds it, a newer file); empty when it
    // saves normally.
    const std::string& savingOffReason() const { return savingOff_; }
    // Turns saving off for good (a save from a newer game version); logged once.
    void TurnSavingOff(const std::string& reason);

    // "<folder>/prefs.dat", the folder being SDL's per-user folder for the game, or `dataDir`
    // (created when missing) when that is non-empty.
    static std::string DefaultPath(const std::string& dataDir);
    // The prefix of the temporary files a save of `path` writes before renaming one into place;
    // each write uses its own name under it.
    static std::string TempPathFor(const std::string& path);
    // Reads the file at `path` as it is, touching nothing in its folder (reports, tools).
    enum class ReadBackResult { Ok, Missing, Damaged };
    static ReadBackResult ReadBack(const std::string& path, std::map<std::string, int32_t>& values,
                                   std::string& why);
    // Makes the next Save() of any store fail at `step` as if that system call had failed
    // (one-shot; SaveStep::None clears a pending failure).
    static void FailAtStepForTesting(SaveStep step);

    struct FolderLock;

private:
    void Load();
    void RemoveLeftoverTemps();
    void ReportSaveError(const std::string& message);

    std::string path_;
    std::shared_ptr<FolderLock> lock_;
    std::string savingOff_;
    std::string lastSaveError_;  // a failure already logged, not logged again until a save works
    uint64_t writes_ = 0;
    std::map<std::string, int32_t> values_;  // sorted: the file is written in key order
    bool dirty_ = false;
    bool damagedInPlace_ = false;  // a damaged file could not be moved aside yet
};
