#pragma once
#include <memory>
#include <string>

class Font;

// Font files found through fontconfig, and the loaded fonts by (file, pixel size).
// The game's face is DejaVu Sans: Latin and the Persian presentation forms in one font.
class FontLibrary {
public:
    // Path of the best match for a family ("DejaVu Sans"), bold or regular; empty when none.
    static std::string FindFile(const std::string& family, bool bold);
    // A font at a pixel size (cached; sizes are clamped to 4..512). Null with one log line when
    // the file cannot be opened.
    static std::shared_ptr<Font> Get(const std::string& file, int pixelSize);
    // A font file for a name: a path stays as it is, a family name ("DejaVu Sans",
    // "DejaVu Sans Bold") is looked up once. Empty: the default face.
    static const std::string& Resolve(const std::string& nameOrFile);
    static const std::string& DefaultFile();  // DejaVu Sans
    static const std::string& BoldFile();     // DejaVu Sans Bold
    // Lets go of the fonts' atlas textures (they are made again when next drawn): a scene change
    // leaves no texture behind that its scene made.
    static void ReleaseTextures();
    // Frees every font (the renderer or the engine is going away).
    static void Clear();
    static size_t loadedCount();
};
