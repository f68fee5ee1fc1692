// Preference store file format, version 1. Text, every line ends with '\n':
//
//   ZorvanPrefs 1                header: magic word and format version
//   <key> <value>                one line per entry, keys in ascending byte order, no repeats
//   ...
//   end <count> <crc>            trailer, always the last line
//
// <key>    the key's bytes: 0x21..0x7E other than '%' as they are; every other byte (space,
//          control bytes, '%', bytes 0x80 and above) as '%' and two upper-case hex digits, so any
//          byte string round-trips and a key never contains a space. The empty key is an empty
//          field (the line starts with the space).
// <value>  signed 32-bit value in decimal: '-' for negatives, no '+', no leading zeros.
// <count>  number of entry lines, decimal.
// <crc>    CRC-32 (the zlib/PNG polynomial) of every byte before the trailer, 8 lower-case hex
//          digits.
//
// Anything else (no complete trailer, a wrong count or checksum, another version, a malformed
// line) means the file is damaged: it is moved aside and the store starts empty. A newer format
// must change the version number; this reader then sets the file aside rather than misread it.
//
// Saving writes "<file>.tmp.<pid>.<n>" next to the store (a name of its own for every write),
// flushes and syncs it, renames it over the store and syncs the folder. Rename is atomic, so the
// store's name always holds one complete file; a temporary file left by a crash is never read,
// and is removed by the next copy of the game that owns the folder.
//
// Ownership: "<file>.lock" beside the store carries an exclusive lock (flock) for as long as a
// store on that file is open in this process. A copy of the game that cannot take it reads the
// store and never writes.

#include "engine/prefs/Prefs.hpp"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/core/Log.hpp"

namespace {

constexpr std::string_view kMagic = "ZorvanPrefs ";
constexpr std::string_view kHeader = "ZorvanPrefs 1\n";
constexpr std::string_view kTrailerWord = "end ";
constexpr const char* kFileName = "prefs.dat";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kDamagedSuffix = ".damaged-";
constexpr size_t kMaxFileBytes = size_t{16} << 20;  // 16 MiB; a real store is a few KiB
constexpr int kMaxDamagedNames = 10000;             // ".damaged-1" .. ".damaged-10000"
constexpr mode_t kFileMode = 0644;
constexpr char kHexUpper[] = "0123456789ABCDEF";

std::atomic<Prefs::SaveStep> g_failAt{Prefs::SaveStep::None};

using Table = std::array<uint32_t, 256>;

constexpr Table MakeCrcTable() {
    Table table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

uint32_t Crc32(std::string_view bytes) {
    static constexpr Table kTable = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) c = kTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool IsLiteralKeyByte(unsigned char b) { return b >= 0x21 && b <= 0x7E && b != '%'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void AppendEscapedKey(std::string& out, const std::string& key) {
    for (const char ch : key) {
        const auto b = static_cast<unsigned char>(ch);
        if (IsLiteralKeyByte(b)) {
            out += ch;
        } else {
            out += '%';
            out += kHexUpper[b >> 4];
            out += kHexUpper[b & 0xFu];
        }
    }
}

bool UnescapeKey(std::string_view field, std::string& key) {
    key.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        const auto b = static_cast<unsigned char>(field[i]);
        if (b == '%') {
            if (i + 2 >= field.size()) return false;
            const int hi = HexValue(field[i + 1]);
            const int lo = HexValue(field[i + 2]);
            if (hi < 0 || lo < 0) return false;
            key += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (IsLiteralKeyByte(b)) {
            key += field[i];
        } else {
            return false;
        }
    }
    return true;
}

// Decimal, as written by the encoder only (so a damaged digit string cannot pass as another).
template <class Int>
bool ParseCanonical(std::string_view text, Int& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    return std::to_string(value) == text;
}

std::string Encode(const std::map<std::string, int32_t>& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        AppendEscapedKey(out, key);
        out += ' ';
        out += std::to_string(value);
        out += '\n';
    }
    out += StrFormat("end %zu %08x\n", values.size(), static_cast<unsigned>(Crc32(out)));
    return out;
}

// Fills `values` from a whole file; on a damaged file returns false with the reason. `newer` is
// set for a well-formed header of a later format version.
bool Decode(std::string_view data, std::map<std::string, int32_t>& values, std::string& why,
            bool* newer = nullptr) {
    values.clear();
    if (newer) *newer = false;
    if (data.empty()) {
        why = "the file is empty";
        return false;
    }
    if (data.substr(0, kMagic.size()) != kMagic) {
        why = kMagic.substr(0, data.size()) == data ? "truncated inside the header"
                                                     : "not a preferences file (unknown header)";
        return false;
    }
    const size_t headerEnd = data.find('\n');
    if (headerEnd == std::string_view::npos) {
        why = "truncated inside the header";
        return false;
    }
    if (data.substr(0, headerEnd + 1) != kHeader) {
        const size_t versionLength = std::min<size_t>(headerEnd - kMagic.size(), 16);
        const std::string_view version = data.substr(kMagic.size(), headerEnd - kMagic.size());
        int later = 0;
        if (newer && ParseCanonical(version, later) && later > 1) *newer = true;
        why = "unsupported format version '" +
              SanitizeForLog(std::string(data.substr(kMagic.size(), versionLength))) + "'";
        return false;
    }
    if (data.back() != '\n') {
        why = "truncated (the last line is incomplete)";
        return false;
    }
    const size_t lastBreak = data.rfind('\n', data.size() - 2);
    const size_t trailerStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    const std::string_view trailer = data.substr(trailerStart, data.size() - 1 - trailerStart);
    if (trailerStart < kHeader.size() || trailer.substr(0, kTrailerWord.size()) != kTrailerWord) {
        why = "truncated (no end line)";
        return false;
    }
    const std::string_view counts = trailer.substr(kTrailerWord.size());
    const size_t space = counts.find(' ');
    size_t count = 0;
    uint32_t crc = 0;
    const std::string_view crcText =
        space == std::string_view::npos ? std::string_view() : counts.substr(space + 1);
    if (space == std::string_view::npos || !ParseCanonical(counts.substr(0, space), count) ||
        crcText.size() != 8 ||
        std::from_chars(crcText.data(), crcText.data() + 8, crc, 16).ptr != crcText.data() + 8) {
        why = "malformed end line";
        return false;
    }
    if (Crc32(data.substr(0, trailerStart)) != crc) {
        why = "checksum mismatch";
        return false;
    }

    std::string key;
    std::string previous;
    size_t lineNumber = 1;
    for (size_t pos = kHeader.size(); pos < trailerStart;) {
        ++lineNumber;
        const size_t eol = data.find('\n', pos);
        const std::string_view line = data.substr(pos, eol - pos);
        pos = eol + 1;
        const size_t sep = line.find(' ');
        int32_t value = 0;
        if (sep == std::string_view::npos || !UnescapeKey(line.substr(0, sep), key) ||
            !ParseCanonical(line.substr(sep + 1), value)) {
            why = StrFormat("malformed entry on line %zu", lineNumber);
            return false;
        }
        if (!values.empty() && key <= previous) {
            why = StrFormat("keys out of order on line %zu", lineNumber);
            return false;
        }
        values.emplace_hint(values.end(), key, value);
        previous = key;
    }
    if (values.size() != count) {
        why = StrFormat("the end line counts %zu entries, the file holds %zu", count,
                        values.size());
        return false;
    }
    return true;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
    out.clear();
    // Non-blocking, so that a FIFO or a device under the store's name cannot stall the start;
    // anything but a regular file is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = StrFormat("could not be opened: %s", std::strerror(errno));
        return ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = StrFormat("could not be read: %s", std::strerror(errno));
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > kMaxFileBytes) {
            error = StrFormat("larger than %zu bytes", kMaxFileBytes);
            ::close(fd);
            return ReadResult::Failed;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Makes renames and removals in the folder durable. Some file systems cannot sync a folder
// (EINVAL); there is nothing more to do on those.
bool SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Moves a damaged store to the first free "<file>.damaged-N", never replacing an existing file.
// Returns false with the reason; a file that is already gone counts as moved (`target` empty).
bool MoveAside(const std::string& path, std::string& target, std::string& error) {
    target.clear();
    for (int n = 1; n <= kMaxDamagedNames; ++n) {
        const std::string candidate = path + kDamagedSuffix + std::to_string(n);
        // A hard link cannot replace an existing name; fall back to rename where links are
        // not supported.
        bool moved = false;
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            ::unlink(path.c_str());
            moved = true;
        } else if (errno == EEXIST) {
            continue;
        } else if (errno == ENOENT) {
            return true;
        } else if (Exists(candidate)) {
            continue;
        } else if (::rename(path.c_str(), candidate.c_str()) == 0) {
            moved = true;
        } else if (errno == ENOENT) {
            return true;
        } else {
            error = std::strerror(errno);
            return false;
        }
        if (moved) {
            SyncFolder(path);
            target = candidate;
            return true;
        }
    }
    error = "no free name for it";
    return false;
}

const char* StepName(Prefs::SaveStep step) {
    switch (step) {
    case Prefs::SaveStep::None: return "nothing";
    case Prefs::SaveStep::OpenTemp: return "creating the temporary file";
    case Prefs::SaveStep::Write: return "writing";
    case Prefs::SaveStep::Flush: return "flushing";
    case Prefs::SaveStep::Sync: return "syncing the file";
    case Prefs::SaveStep::Close: return "closing";
    case Prefs::SaveStep::Rename: return "renaming into place";
    case Prefs::SaveStep::SyncDir: return "syncing the folder";
    }
    return "?";
}

}  // namespace

// The lock on one store file, shared by every store on that file in this process.
struct Prefs::FolderLock {
    std::string path;
    int fd = -1;
    bool held = false;
    ~FolderLock() {
        if (fd >= 0) ::close(fd);  // closing drops the lock
    }
};

namespace {
std::mutex g_locksMutex;
std::map<std::string, std::weak_ptr<Prefs::FolderLock>>& Locks() {
    static std::map<std::string, std::weak_ptr<Prefs::FolderLock>> locks;
    return locks;
}

std::shared_ptr<Prefs::FolderLock> TakeLock(const std::string& storePath) {
    const std::string lockPath = storePath + kLockSuffix;
    std::lock_guard<std::mutex> guard(g_locksMutex);
    if (auto existing = Locks()[lockPath].lock()) return existing;
    auto lock = std::make_shared<Prefs::FolderLock>();
    lock->path = lockPath;
    lock->fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, kFileMode);
    if (lock->fd >= 0) {
        struct stat st {};
        if (::fstat(lock->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(lock->fd);
            lock->fd = -1;
            errno = EINVAL;
        }
    }
    if (lock->fd < 0) {
        // No lock file (read-only folder, odd file in the way): saving will say what fails.
        Log::Warning("Preferences: cannot use the lock file '%s' (%s); not guarding against a "
                     "second copy of the game",
                     lockPath.c_str(), std::strerror(errno));
        lock->held = true;
    } else if (::flock(lock->fd, LOCK_EX | LOCK_NB) == 0) {
        lock->held = true;
    } else if (errno == EWOULDBLOCK) {
        lock->held = false;
    } else {
        // File systems without locks: nothing to guard with.
        lock->held = true;
    }
    Locks()[lockPath] = lock;
    return lock;
}
}  // namespace

Prefs::Prefs(std::string path) : path_(std::move(path)) { Load(); }

void Prefs::TurnSavingOff(const std::string& reason) {
    if (!savingOff_.empty() || path_.empty()) return;
    savingOff_ = reason;
    Log::Warning("Preferences: saving is off: %s", reason.c_str());
}

// Temporary files are only ever complete the instant before they are renamed; any still lying
// around are interrupted saves and never hold the current state. Only the owner of the store
// removes them: another copy may be writing its own.
void Prefs::RemoveLeftoverTemps() {
    const std::string prefix = std::filesystem::path(TempPathFor(path_)).filename().string();
    const std::string folder = FolderOf(path_);
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == prefix || name.compare(0, prefix.size() + 1, prefix + ".") == 0) names.push_back(name);
    }
    ::closedir(d);
    for (const std::string& name : names) {
        const std::string full = folder + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode)) {
            Log::Warning("Preferences: '%s' is not a file the game wrote; left alone", full.c_str());
        } else if (::unlink(full.c_str()) == 0) {
            Log::Info("Preferences: removed the unfinished save '%s'", full.c_str());
        }
    }
}

void Prefs::Load() {
    if (path_.empty()) return;  // memory only
    lock_ = TakeLock(path_);
    const bool owner = lock_->held;
    if (owner) RemoveLeftoverTemps();

    std::string data;
    std::string why;
    bool newer = false;
    switch (ReadWholeFile(path_, data, why)) {
    case ReadResult::Missing: break;
    case ReadResult::Ok:
        if (Decode(data, values_, why, &newer)) break;
        values_.clear();
        if (newer) {
            // Written by a later version of the game: never set aside, never overwritten.
            TurnSavingOff(StrFormat("'%s' was saved by a newer version of the game (%s); it is kept "
                                    "as it is",
                                    path_.c_str(), why.c_str()));
            return;
        }
        break;
    case ReadResult::Failed: break;
    }
    if (!owner) {
        TurnSavingOff(StrFormat("another copy of the game is using '%s'; this one plays without "
                                "saving",
                                path_.c_str()));
    }
    if (why.empty()) return;  // read, or no file yet
    if (!owner) return;  // the owner decides about a damaged file
    values_.clear();
    std::string target;
    std::string moveError;
    if (MoveAside(path_, target, moveError)) {
        Log::Warning("Preferences file '%s' is damaged or unreadable (%s); starting from "
                     "defaults, the damaged file was kept as '%s'",
                     path_.c_str(), why.c_str(), target.c_str());
    } else {
        damagedInPlace_ = true;
        Log::Warning("Preferences file '%s' is damaged or unreadable (%s); starting from "
                     "defaults, the damaged file could not be moved aside (%s); it stays in place",
                     path_.c_str(), why.c_str(), moveError.c_str());
    }
}

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int32_t value) {
    const auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::vector<std::string> Prefs::KeysWithPrefix(const std::string& prefix) const {
    std::vector<std::string> keys;
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        keys.push_back(it->first);
    return keys;
}

void Prefs::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void Prefs::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Prefs::Save() {
    const SaveStep failAt = g_failAt.exchange(SaveStep::None);
    if (path_.empty()) {  // memory only: nothing to write
        dirty_ = false;
        return true;
    }
    if (!savingOff_.empty()) return false;  // said once when it was turned off

    // A damaged file that could not be moved aside on opening must not be replaced.
    if (damagedInPlace_) {
        std::string target;
        std::string moveError;
        if (!MoveAside(path_, target, moveError)) {
            ReportSaveError(StrFormat("Could not save preferences to '%s': the damaged file there "
                                      "still cannot be moved aside (%s)",
                                      path_.c_str(), moveError.c_str()));
            return false;
        }
        damagedInPlace_ = false;
    }

    const std::string data = Encode(values_);
    const std::string temp =
        StrFormat("%s.%ld.%llu", TempPathFor(path_).c_str(), static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(++writes_));
    SaveStep failed = SaveStep::None;
    int error = 0;
    // Runs one step; an injected failure stands in for the call.
    const auto step = [&](SaveStep which, auto&& call) {
        if (failed != SaveStep::None) return false;
        errno = EIO;
        if (which != failAt && call()) return true;
        failed = which;
        error = errno;
        return false;
    };

    FILE* file = nullptr;
    step(SaveStep::OpenTemp, [&] {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kFileMode);
        if (fd < 0) return false;
        file = ::fdopen(fd, "wb");
        if (file == nullptr) {
            const int saved = errno;
            ::close(fd);
            errno = saved;
        }
        return file != nullptr;
    });
    if (file != nullptr && failAt == SaveStep::Write) {
        std::fwrite(data.data(), 1, data.size() / 2, file);  // a short write, as on a full disk
    }
    step(SaveStep::Write,
         [&] { return std::fwrite(data.data(), 1, data.size(), file) == data.size(); });
    step(SaveStep::Flush, [&] { return std::fflush(file) == 0; });
    step(SaveStep::Sync, [&] {
#ifdef __APPLE__
        return ::fcntl(fileno(file), F_FULLFSYNC) == 0;
#else
        return ::fsync(fileno(file)) == 0;
#endif
    });
    step(SaveStep::Close, [&] {
        FILE* closing = std::exchange(file, nullptr);
        return std::fclose(closing) == 0;
    });
    step(SaveStep::Rename, [&] { return ::rename(temp.c_str(), path_.c_str()) == 0; });
    if (failed != SaveStep::None) {
        if (file != nullptr) std::fclose(file);
        ::unlink(temp.c_str());
        ReportSaveError(StrFormat("Could not save preferences to '%s': %s failed (%s); the file keeps "
                                  "its previous contents",
                                  path_.c_str(), StepName(failed), std::strerror(error)));
        return false;
    }
    if (!step(SaveStep::SyncDir, [&] { return SyncFolder(path_); })) {
        // The new file is in place but may not survive a power cut yet; stay dirty so the next
        // save makes it durable.
        ReportSaveError(StrFormat("Could not save preferences to '%s': %s failed (%s); the new "
                                  "contents may not be durable yet",
                                  path_.c_str(), StepName(failed), std::strerror(error)));
        return false;
    }
    dirty_ = false;
    lastSaveError_.clear();
    return true;
}

void Prefs::ReportSaveError(const std::string& message) {
    if (message == lastSaveError_) return;  // the same failure again: said already
    lastSaveError_ = message;
    Log::Error("%s", message.c_str());
}

std::string Prefs::DefaultPath(const std::string& dataDir) {
    std::string folder;
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) {
            Log::Warning("Could not create the data folder '%s' (%s)", dataDir.c_str(),
                         ec.message().c_str());
        }
        folder = dataDir;
    } else if (char* pref = SDL_GetPrefPath("Zorvan", "Zorvan")) {
        folder = pref;
        SDL_free(pref);
    } else {
        Log::Warning("No per-user folder for the preferences (%s); using the current folder",
                     SDL_GetError());
        folder = ".";
    }
    if (folder.back() != '/') folder += '/';
    return folder + kFileName;
}

Prefs::ReadBackResult Prefs::ReadBack(const std::string& path, std::map<std::string, int32_t>& values,
                                      std::string& why) {
    values.clear();
    std::string data;
    switch (ReadWholeFile(path, data, why)) {
    case ReadResult::Missing: return ReadBackResult::Missing;
    case ReadResult::Failed: return ReadBackResult::Damaged;
    case ReadResult::Ok: break;
    }
    if (Decode(data, values, why)) return ReadBackResult::Ok;
    values.clear();
    return ReadBackResult::Damaged;
}

std::string Prefs::TempPathFor(const std::string& path) { return path + kTempSuffix; }

void Prefs::FailAtStepForTesting(SaveStep step) { g_failAt.store(step); }
