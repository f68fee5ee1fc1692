#pragma once
#include <string>
#include <vector>

// Where the read-only game data and the throw-away caches live on this machine.
// The data folder is found next to the running binary (a build tree or an unpacked archive),
// in <prefix>/share/<app> beside <prefix>/bin (an install, wherever the prefix was moved to),
// or in the XDG data folders; a folder counts only when it holds the marker file.
class AssetPaths {
public:
    // Looks the folder up once; false (with the places tried) when there is none.
    static bool Locate(const std::string& app, const std::string& marker, std::string& error);
    // The folder Locate found (or SetRoot chose), without a trailing slash.
    static const std::string& Root() { return root_; }
    static std::string Path(const std::string& relative) { return root_ + "/" + relative; }
    // Tests and tools that know where their data is.
    static void SetRoot(const std::string& root) { root_ = root; }

    // The places Locate tries, best first. `exeDir` is the running binary's folder.
    static std::vector<std::string> Candidates(const std::string& app, const std::string& exeDir);
    // $XDG_CACHE_HOME/<app> (else ~/.cache/<app>); empty when neither can be known.
    static std::string CacheFolder(const std::string& app);

private:
    static inline std::string root_;
};
