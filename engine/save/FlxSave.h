#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "util/LoadResult.h"

namespace flixel {

// A named record of values (FlxG::save), kept in memory and stored as JSON in the per-user
// data folder: <root>/<path>/<name>.json, the root being $FLX_SAVE_DIR when set, else
// $XDG_DATA_HOME, else ~/.local/share. Nothing reaches the disk without flush; a flush
// writes a temporary file beside the save, syncs it and renames it over the old one, so a
// crash at any moment leaves either the old or the new save. Before the first bind the
// record belongs to the default slot "flixel" and is only in memory.
// Code that reads or writes data includes <nlohmann/json.hpp>.
class FlxSave {
    // Declared before data, which refers to it.
    std::unique_ptr<nlohmann::json> record;

public:
    enum class FlushResult {
        Written,
        // Nothing changed since the last write; the file was left alone.
        Unchanged,
        // The record stays in memory and the next flush tries again. A failed write is
        // logged once, and again only after a write has succeeded.
        Failed,
    };

    static constexpr std::string_view DEFAULT_NAME = "flixel";
    // Deeper files are treated as broken (the writer would recurse that deep).
    static constexpr int MAX_DEPTH = 128;

    FlxSave();
    ~FlxSave();
    FlxSave(const FlxSave&) = delete;
    FlxSave& operator=(const FlxSave&) = delete;

    // The record, always an object. A missing key reads null (data["k"] adds a null, and
    // nulls are never written); integers and fractions stay apart.
    nlohmann::json& data;

    // Opens the save name under the company path and loads it; binding the save already
    // bound keeps the record as it is, binding another replaces it (flush first to keep it). A file that does not parse, or whose root is not an
    // object, is renamed aside (<file>.corrupt-<time>), logged, and the record starts empty.
    // False (logged) for a name or path that is not a plain relative file name.
    bool bind(std::string_view name, std::string_view path = "");
    FlushResult flush();
    // Empties the record and deletes the file; false when the file could not be deleted.
    bool erase();
    // Flushes, then returns to the unbound default slot with an empty record.
    FlushResult close();

    bool isBound() const { return bound; }
    const std::string& name() const { return saveName; }
    const std::string& path() const { return savePath; }
    // The file of the bound save; empty before bind.
    const std::string& filePath() const { return file; }
    // Files written by this object so far.
    uint64_t writeCount() const { return writes; }
    // Changes whenever the record is replaced as a whole (bind of another save, erase, close),
    // so a reader that keeps typed copies of values knows to read them again. A write through
    // data does not change it.
    uint64_t revision() const { return replacements; }
    // Why the last flush failed; empty once a flush wrote the file.
    const std::string& lastError() const { return failure; }

    // Typed reads that add no key: a missing key, or a value of another kind, gives the
    // fallback. Numbers are integers or fractions alike.
    bool readBool(std::string_view key, bool fallback) const;
    double readNumber(std::string_view key, double fallback) const;
    std::string readString(std::string_view key, std::string_view fallback = "") const;

    // Replaces the root folder of every save bound afterwards; empty restores the default.
    static void setRootDirectory(std::string directory);
    static std::string rootDirectory();

    // A save file's text to a record (an object), or why it cannot be one.
    static LoadResult<nlohmann::json> parseRecord(std::string_view text);
    // The text written to disk for a record.
    static std::string serialize(const nlohmann::json& record);

private:
    bool load();
    // False on failure, with the reason in failure.
    bool writeFile(const std::string& text);
    void removeStaleTemporaries() const;

    bool bound = false;
    std::string saveName{DEFAULT_NAME};
    std::string savePath;
    std::string file;
    // What the file holds, as we last wrote or read it: a flush of the same record, or of
    // one that serializes to the same text, writes nothing.
    std::unique_ptr<nlohmann::json> lastRecord;
    std::string lastWritten;
    bool fileKnown = false;
    uint64_t writes = 0;
    uint64_t replacements = 0;
    std::string failure;
    bool failureLogged = false;
};

} // namespace flixel
