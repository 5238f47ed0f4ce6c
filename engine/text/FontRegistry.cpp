#include "text/FontRegistry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <set>

#include "text/EmbeddedFonts.h"
#include "text/FontFace.h"
#include "util/Log.h"

namespace flixel {

namespace {

struct Entry {
    std::string family;
    std::vector<std::string> paths;
    FontFace* face;
};

struct Registry {
    FT_Library library = nullptr;
    // One face per distinct font file and scale, shared by the families that use it.
    struct Loaded {
        const uint8_t* bytes;
        double scale;
        std::unique_ptr<FontFace> face;
    };
    std::vector<Loaded> faces;
    std::vector<Entry> entries;
    std::vector<std::pair<std::string, std::string>> aliases;
    std::set<std::string, std::less<>> warned;
    std::unique_ptr<FontFace> empty;
    bool embeddedDone = false;

    Registry() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            FLX_TRACE("FreeType could not start; text draws nothing");
        }
    }
    ~Registry() {
        entries.clear();
        faces.clear();
        empty.reset();
        if (library) FT_Done_FreeType(library);
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

// The game's faces and the framework's, in the order they are registered. The scale makes a
// stand-in face as wide and as tall per line as the screens' layouts expect of the family: at
// 0.8 the monospaced face advances 0.48 em and its lines are 1 em high (16 px at size 16), so
// a bottom line at 18 px above the screen's edge, a 32 px track list of six lines from y 500
// and a 24 px line in a 66 px score box all fit.
struct EmbeddedEntry {
    const char* family;
    const char* path;
    const char* blob;
    double scale;
};
constexpr EmbeddedEntry EMBEDDED[] = {
    {"Pixel Arial 11 Bold", "assets/fonts/pixel.otf", "DotGothic16", 1.0},
    {"VCR OSD Mono", "assets/fonts/vcr.ttf", "DejaVuSansMono", 0.8},
    {"Nokia Cellphone FC Small", "flixel/fonts/nokiafc22.ttf", "DotGothic16", 1.0},
    {"Monsterrat", "flixel/fonts/monsterrat.ttf", "DejaVuSans", 1.0},
};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// "default:assets/fonts/vcr.ttf" and "./assets/fonts/vcr.ttf" name "assets/fonts/vcr.ttf".
std::string_view normalisePath(std::string_view name) {
    size_t colon = name.find(':');
    if (colon != std::string_view::npos && name.substr(0, colon).find('/') == std::string_view::npos)
        name.remove_prefix(colon + 1);
    while (name.starts_with("./")) name.remove_prefix(2);
    return name;
}

const Entry* lookup(std::string_view name) {
    Registry& r = registry();
    for (const Entry& e : r.entries)
        if (equalsIgnoreCase(e.family, name)) return &e;
    for (const auto& [alias, family] : r.aliases) {
        if (!equalsIgnoreCase(alias, name)) continue;
        for (const Entry& e : r.entries)
            if (e.family == family) return &e;
    }
    std::string_view path = normalisePath(name);
    for (const Entry& e : r.entries) {
        for (const std::string& p : e.paths) {
            if (path == p) return &e;
            // The asset root in front of the path.
            if (path.size() > p.size() && path.ends_with(p) && path[path.size() - p.size() - 1] == '/')
                return &e;
        }
    }
    return nullptr;
}

} // namespace

void FontRegistry::registerEmbeddedFonts() {
    Registry& r = registry();
    if (r.embeddedDone) return;
    r.embeddedDone = true;
    auto blobs = EmbeddedFonts::list();
    for (const EmbeddedEntry& e : EMBEDDED) {
        const EmbeddedFontBlob* blob = nullptr;
        for (const EmbeddedFontBlob& b : blobs)
            if (b.name == e.blob) blob = &b;
        if (!blob) {
            FLX_TRACE(std::string("No embedded font data for \"") + e.family + "\"");
            continue;
        }
        registerFont(e.family, {e.path}, blob->data, blob->size, e.scale);
    }
    registerAlias("Arial", "Monsterrat");
    // The platform's device sans (the FPS counter's font).
    registerAlias("_sans", "Monsterrat");
}

bool FontRegistry::registerFont(const std::string& family, const std::vector<std::string>& paths,
                                const uint8_t* data, size_t size, double glyphScale) {
    Registry& r = registry();
    FontFace* face = nullptr;
    for (auto& loaded : r.faces)
        if (loaded.bytes == data && loaded.scale == glyphScale) face = loaded.face.get();
    if (!face) {
        auto made = std::make_unique<FontFace>(r.library, family, data, size, glyphScale);
        if (!made->valid()) return false;
        face = made.get();
        r.faces.push_back({data, glyphScale, std::move(made)});
    }
    for (Entry& e : r.entries) {
        if (e.family == family) {
            e.paths = paths;
            e.face = face;
            return true;
        }
    }
    r.entries.push_back({family, paths, face});
    return true;
}

void FontRegistry::registerAlias(const std::string& alias, const std::string& family) {
    Registry& r = registry();
    for (auto& a : r.aliases) {
        if (a.first == alias) {
            a.second = family;
            return;
        }
    }
    r.aliases.emplace_back(alias, family);
}

FontFace& FontRegistry::defaultFace() {
    registerEmbeddedFonts();
    if (const Entry* e = lookup(DEFAULT_FONT)) return *e->face;
    Registry& r = registry();
    if (!r.entries.empty()) return *r.entries.front().face;
    if (!r.empty) r.empty = std::make_unique<FontFace>(nullptr, "", nullptr, 0);
    return *r.empty;
}

bool FontRegistry::has(std::string_view name) {
    registerEmbeddedFonts();
    return lookup(name) != nullptr;
}

FontFace& FontRegistry::find(std::string_view name) {
    registerEmbeddedFonts();
    if (name.empty()) return defaultFace();
    if (const Entry* e = lookup(name)) return *e->face;
    Registry& r = registry();
    if (r.warned.find(name) == r.warned.end()) {
        r.warned.emplace(name);
        FLX_TRACE("Unknown font \"" + std::string(name) + "\", using " + std::string(DEFAULT_FONT));
    }
    return defaultFace();
}

std::vector<std::string> FontRegistry::families() {
    registerEmbeddedFonts();
    std::vector<std::string> out;
    for (const Entry& e : registry().entries) out.push_back(e.family);
    return out;
}

} // namespace flixel
