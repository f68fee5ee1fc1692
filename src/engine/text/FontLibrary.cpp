/*
 * Turns font names into files through fontconfig, and files into shared fonts kept by path and
 * pixel size. A name goes through Resolve, which asks FindFile once per family, and the path it
 * gives goes to Get, which opens a FreeType face or hands back the cached font. The font set, the
 * FreeType library and the caches are function statics, built on first use. Clear empties the font
 * cache alone: resolved names and the FreeType library stay.
 */
#include "engine/text/FontLibrary.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/text/Font.hpp"

namespace {
// Looked up by (file, size) without copying the path: a label laid out again finds its font
// without allocating.
struct FontKeyLess {
    using is_transparent = void;
    // Views order by path, then size, exactly as the stored strings do, so a lookup by view finds
    // the same entry.
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        return std::pair<std::string_view, int>(a.first, a.second) < std::pair<std::string_view, int>(b.first, b.second);
    }
};
using FontCache = std::map<std::pair<std::string, int>, std::shared_ptr<Font>, FontKeyLess>;
FontCache& Cache() {
    static FontCache cache;
    return cache;
}
// The system's font set, read once: loading it scans every font folder (tens of milliseconds).
FcConfig* FontConfig() {
    static const std::unique_ptr<FcConfig, void (*)(FcConfig*)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    return config.get();
}
// FreeType itself, for the whole run: faces of every cache generation hang off it.
FT_Library FreeType() {
    // A failed start is remembered as null and not tried again; Get then fails for each file not
    // yet cached.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("Text: FreeType could not start");
            lib = nullptr;
        }
        return lib;
    }();
    return library;
}
}  // namespace

std::string FontLibrary::FindFile(const std::string& family, bool bold) {
    std::string result;
    FcConfig* config = FontConfig();
    if (!config) return result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must come before the match: they apply the configured aliases and fill in
    // the properties left unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    // The match is the nearest font, not an exact one, so an unknown family usually gives another
    // family's file.
    if (FcPattern* match = FcFontMatch(config, pattern, &res)) {
        FcChar8* file = nullptr;
        // The string belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) result = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

const std::string& FontLibrary::DefaultFile() {
    static const std::string file = [] {
        std::string f = FindFile("DejaVu Sans", false);
        if (f.empty()) Log::Error("Font 'DejaVu Sans' not found (install fonts-dejavu-core)");
        return f;
    }();
    return file;
}

const std::string& FontLibrary::BoldFile() {
    static const std::string file = [] {
        std::string f = FindFile("DejaVu Sans", true);
        return f.empty() ? DefaultFile() : f;
    }();
    return file;
}

const std::string& FontLibrary::Resolve(const std::string& name) {
    if (name.empty()) return DefaultFile();
    // A path comes back as the caller's own string, so the reference lives only as long as that
    // argument.
    if (name.find('/') != std::string::npos) return name;
    static std::map<std::string, std::string> families;
    auto it = families.find(name);
    if (it != families.end()) return it->second;
    // "DejaVu Sans Bold" loses its last five characters and is looked up as "DejaVu Sans" in bold.
    const bool bold = name.size() > 5 && name.compare(name.size() - 5, 5, " Bold") == 0;
    std::string file = FindFile(bold ? name.substr(0, name.size() - 5) : name, bold);
    if (file.empty()) {
        Log::Warning("Font '%s' not found; using DejaVu Sans", name.c_str());
        file = DefaultFile();
    }
    // The fallback is stored too, so each name warns once. Map nodes do not move, so the reference
    // survives later insertions.
    return families.emplace(name, file).first->second;
}

std::shared_ptr<Font> FontLibrary::Get(const std::string& file, int pixelSize) {
    if (file.empty()) return nullptr;
    // Clamped before the key is made, so sizes 2 and 4 share one entry.
    pixelSize = pixelSize < 4 ? 4 : (pixelSize > 512 ? 512 : pixelSize);
    auto& cache = Cache();
    auto it = cache.find(std::pair<std::string_view, int>(file, pixelSize));
    if (it != cache.end()) return it->second;
    const auto key = std::make_pair(file, pixelSize);
    FT_Library library = FreeType();
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, file.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
        if (face) FT_Done_Face(face);
        Log::Error("%s: cannot open the font", file.c_str());
        // The failure is cached as null: later calls return it from the lookup without opening the
        // file or logging again.
        cache[key] = nullptr;
        return nullptr;
    }
    auto font = std::shared_ptr<Font>(new Font(face, pixelSize));
    // Digits (Latin and Persian) come with the font: counters and timers then add no glyph
    // while a level plays.
    for (char32_t c : std::u32string_view(U"0123456789\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9"))
        font->GetGlyph(c);
    cache[key] = font;
    return font;
}

// Drops the cache's references only; a font still held elsewhere lives until its last holder lets
// go. Remembered failures go too, so those files are tried again.
void FontLibrary::Clear() { Cache().clear(); }

void FontLibrary::ReleaseTextures() {
    for (auto& [key, font] : Cache())
        if (font) font->ReleaseTexture();
}
// Counts files that failed to open as well, since they keep a null entry.
size_t FontLibrary::loadedCount() { return Cache().size(); }
