/*
 * Checks each listed folder for a readable metadata file and keeps the parameters and the mods
 * found in file-level variables. Each init replaces both, and the accessors return references to
 * them, so a later init changes what a held reference shows.
 */
#include "Polymod.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "PathGuard.h"
#include "util/Log.h"

namespace fs = std::filesystem;

namespace {
PolymodParams lastParams;
std::vector<Polymod::Mod> found;
} // namespace

std::vector<Polymod::Mod> Polymod::init(const PolymodParams& params) {
    lastParams = params;
    found.clear();
    for (const std::string& dir : params.dirs) {
        // Checked before the name is joined to a path, since an absolute name would replace
        // modRoot altogether.
        if (!PathGuard::isSafeName(dir)) {
            FLX_TRACE("mod folder name \"" + dir + "\" refused: " + PathGuard::whyUnsafe(dir));
            continue;
        }
        fs::path folder = fs::path(params.modRoot) / dir;
        fs::path metaFile = folder / "_polymod_meta.json";
        std::error_code ec;
        // An absent mod is the usual case and says nothing.
        if (!fs::is_regular_file(metaFile, ec)) continue;
        std::ifstream in(metaFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed or empty text gives a discarded value, which fails
        // the is_object test below.
        nlohmann::json meta = nlohmann::json::parse(text.str(), nullptr, false);
        if (!in || !meta.is_object()) {
            FLX_TRACE("mod " + dir + ": " + metaFile.string() + " is not a JSON object; mod skipped");
            continue;
        }
        // The folder name serves as id and as title until the metadata supplies a string title.
        Mod mod{dir, dir, folder.string()};
        auto title = meta.find("title");
        if (title != meta.end() && title->is_string()) mod.title = title->get<std::string>();
        FLX_TRACE("mod " + dir + " found: \"" + mod.title + "\" (" + folder.string() + ")");
        found.push_back(std::move(mod));
    }
    return found;
}

const PolymodParams& Polymod::params() { return lastParams; }

const std::vector<Polymod::Mod>& Polymod::mods() { return found; }
