#pragma once
#include <string>

// The game's read-only data folder (art, levels, sounds) and its cache folder, found at run time
// so that a build tree, an install and a moved install all work.
class GameData {
public:
    // Finds the data folder once; false with one line naming the places tried.
    static bool Locate(std::string& error);
    // `relative` inside the data folder ("levels/Level1.tmj"); locates it on first use.
    static std::string Path(const std::string& relative);
    static const std::string& Root();
    // Rendered sounds and the like: $XDG_CACHE_HOME/zorvan.
    static std::string CacheFolder();
};
