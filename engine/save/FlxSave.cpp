/*
 * Moves a record between memory and one JSON file. bind works out the path and calls load, which
 * fills the record and the two snapshots, lastRecord and lastWritten, that fileKnown marks as
 * matching the disk. flush compares the record with them, by value and then by text, and calls
 * writeFile only when neither matches. load, erase and close replace the record and raise
 * replacements. Before any bind the values live only in memory, and the first flush binds the
 * default slot.
 */
#include "save/FlxSave.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/FlxG.h"
#include "util/AtomicFile.h"
#include "util/BoundedJson.h"
#include "util/Log.h"

namespace flixel {

FlxSave FlxG::save;

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Built on first use, so it is ready even when called while other static objects are being
// constructed.
std::string& rootOverride() {
    static std::string dir;
    return dir;
}

// One file or folder name: no separators, no control characters, not "." or "..".
bool plainComponent(std::string_view s) {
    if (s.empty() || s == "." || s == "..") return false;
    // Read as unsigned so that the bytes of UTF-8 letters, 128 and up, are not negative and pass
    // the c < 32 test.
    for (unsigned char c : s)
        if (c < 32 || c == 127 || c == '/' || c == '\\') return false;
    return true;
}

// A relative company path of plain components ("tallowcat77", "studio/game"); empty is fine.
bool plainRelativePath(std::string_view path) {
    if (path.empty()) return true;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        // Leading, trailing and doubled slashes each give an empty component, so "/a", "a/" and
        // "a//b" are refused, as is "a/../b".
        if (!plainComponent(path.substr(start, slash == std::string_view::npos ? slash : slash - start)))
            return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Equal values of equal kinds (1 and 1.0 differ, as they are written differently).
bool sameRecord(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Objects keep their keys sorted, so walking both in step pairs equal keys whatever order
        // they were set in.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !sameRecord(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameRecord(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

std::string errnoText(int err) { return std::strerror(err); }

std::string localStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// The whole file, or the errno of the failure (ENOENT for a missing file).
int readWhole(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

} // namespace

// data is bound to the object that record owns, so the other methods assign through *record and
// never replace the pointer, which would leave data dangling.
FlxSave::FlxSave()
    : record(std::make_unique<json>(json::object())), data(*record), lastRecord(std::make_unique<json>()) {}

FlxSave::~FlxSave() = default;

void FlxSave::setRootDirectory(std::string directory) { rootOverride() = std::move(directory); }

std::string FlxSave::rootDirectory() {
    if (!rootOverride().empty()) return rootOverride();
    if (const char* dir = std::getenv("FLX_SAVE_DIR"); dir && *dir) return dir;
    // A relative value is ignored and the search goes on to the home directory.
    if (const char* dir = std::getenv("XDG_DATA_HOME"); dir && dir[0] == '/') return dir;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::string(home) + "/.local/share";
}

bool FlxSave::bind(std::string_view name, std::string_view path) {
    // Both refusals come before any member changes, so a failed bind leaves the current save bound
    // and its record intact.
    if (!plainComponent(name) || !plainRelativePath(path)) {
        FLX_TRACE("Save name \"" + std::string(name) + "\" under \"" + std::string(path) +
                  "\" is not a plain file name; not bound");
        return false;
    }
    std::string root = rootDirectory();
    if (root.empty()) {
        FLX_TRACE("No folder for saves (no home directory); save \"" + std::string(name) + "\" not bound");
        return false;
    }
    // Root "/data", path "studio/game" and name "slot1" give "/data/studio/game/slot1.json".
    std::string target = root + "/";
    if (!path.empty()) target.append(path).append("/");
    target.append(name).append(".json");
    if (bound && target == file) return true;

    bound = true;
    saveName = name;
    savePath = path;
    file = std::move(target);
    // The result is dropped on purpose of the contract: true means bound, and a broken or
    // unreadable file still leaves a bound save with an empty record.
    load();
    return true;
}

bool FlxSave::load() {
    removeStaleTemporaries();
    ++replacements;
    *record = json::object();
    lastWritten.clear();
    *lastRecord = json();
    // While this is false flush skips both of its comparisons, so the next flush writes even an
    // empty record.
    fileKnown = false;
    failureLogged = false;

    std::string text;
    if (int err = readWhole(file, text); err != 0) {
        // A missing file is the normal first run, not a failure.
        if (err == ENOENT) return true;
        FLX_TRACE("Could not read save " + file + ": " + errnoText(err) + "; starting from an empty record");
        return false;
    }
    auto parsed = parseRecord(text);
    if (parsed) {
        *record = std::move(parsed.value());
        *lastRecord = *record;
        // Serialized again rather than copied from text, so a file that differs only in spacing or
        // key order does not cause a write.
        lastWritten = serialize(*record);
        fileKnown = true;
        return true;
    }

    // Keep the broken file for the player to inspect, out of the way of the next write.
    std::string aside = file + ".corrupt-" + localStamp();
    std::error_code ec;
    // rename would replace an existing file, so a free name is sought first: a second broken file
    // within the same second gets the suffix "-2", then "-3".
    for (int n = 2; fs::exists(aside, ec); ++n) aside = file + ".corrupt-" + localStamp() + "-" + std::to_string(n);
    if (::rename(file.c_str(), aside.c_str()) == 0) {
        FLX_TRACE("Save " + file + " is broken (" + parsed.error() + "); kept as " + aside +
                  ", starting from an empty record");
    } else {
        FLX_TRACE("Save " + file + " is broken (" + parsed.error() + ") and could not be moved aside (" +
                  errnoText(errno) + "); starting from an empty record");
    }
    return false;
}

FlxSave::FlushResult FlxSave::flush() {
    if (!bound) {
        // The default slot: load it, then lay what was set before the bind over it.
        json pending = std::move(*record);
        // bind replaces the record through load, which is why the values were moved out first. It
        // can fail only before that point, so they can then be put back.
        if (!bind(DEFAULT_NAME, "")) {
            *record = pending.is_object() ? std::move(pending) : json::object();
            return FlushResult::Failed;
        }
        // Values set before the bind win: {"volume":1} over a file with {"volume":0,"level":3}
        // gives {"volume":1,"level":3}.
        if (pending.is_object())
            for (auto& item : pending.items()) (*record)[item.key()] = std::move(item.value());
    }
    // Code can assign any kind of value to data as a whole; only an object can be stored.
    if (!record->is_object()) {
        failure = "its record is not an object";
        FLX_TRACE("Save " + file + " not written: " + failure);
        return FlushResult::Failed;
    }
    // A null is an unset key; reads through data[] leave them behind.
    for (auto it = record->begin(); it != record->end();) {
        // erase returns the next element; stepping the erased iterator would be invalid.
        if (it->is_null()) it = record->erase(it);
        else ++it;
    }
    // The cheap test first: most flushes change nothing.
    if (fileKnown && sameRecord(*record, *lastRecord)) return FlushResult::Unchanged;
    std::string text = serialize(*record);
    // Catches records that differ in kind but not in text: a 1 set from an int is signed while a
    // parsed 1 is unsigned, so sameRecord says no. Copying the record lets the next flush stop at
    // the cheap test.
    if (fileKnown && text == lastWritten) {
        *lastRecord = *record;
        return FlushResult::Unchanged;
    }
    // The snapshots are updated only after a successful write, so after a failure the record still
    // differs from them and the next flush tries again.
    if (!writeFile(text)) {
        // Flushed every frame by some screens: one line per run of failures, not one a frame.
        if (!failureLogged)
            FLX_TRACE("Could not write save " + file + ": " + failure + "; will try again at every flush");
        failureLogged = true;
        return FlushResult::Failed;
    }
    failureLogged = false;
    *lastRecord = *record;
    lastWritten = std::move(text);
    fileKnown = true;
    ++writes;
    return FlushResult::Written;
}

bool FlxSave::writeFile(const std::string& text) {
    fs::path dir = fs::path(file).parent_path();
    std::error_code ec;
    // A folder that already exists is not an error.
    fs::create_directories(dir, ec);
    if (ec) {
        failure = "cannot create its folder (" + ec.message() + ")";
        return false;
    }
    std::string reason;
    if (!AtomicFile::write(file, text, &reason)) {
        failure = reason;
        return false;
    }
    failure.clear();
    return true;
}

void FlxSave::removeStaleTemporaries() const {
    fs::path target(file);
    std::string prefix = fs::path(AtomicFile::temporaryPrefix(file)).filename().string();
    std::error_code ec;
    // A folder that does not exist yet sets ec, and the loop body never runs.
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (entry.compare(0, prefix.size(), prefix) == 0) {
            // Kept apart from ec, which the loop tests: one file that cannot be removed must not
            // end the sweep.
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

bool FlxSave::erase() {
    ++replacements;
    *record = json::object();
    lastWritten.clear();
    *lastRecord = json();
    fileKnown = false;
    // The save stays bound after an erase, so a later flush creates the file anew. Unbound, there
    // is only memory to empty.
    if (!bound) return true;
    std::error_code ec;
    // Removing a file that does not exist sets no error, so erasing a save that was never written
    // succeeds.
    fs::remove(file, ec);
    if (ec) {
        FLX_TRACE("Could not erase save " + file + ": " + ec.message());
        return false;
    }
    return true;
}

FlxSave::FlushResult FlxSave::close() {
    // An unbound, empty record skips flush, which would otherwise bind the default slot and load
    // it.
    FlushResult result = bound || !record->empty() ? flush() : FlushResult::Unchanged;
    bound = false;
    saveName = DEFAULT_NAME;
    savePath.clear();
    file.clear();
    lastWritten.clear();
    *lastRecord = json();
    fileKnown = false;
    // This happens even when the flush failed, so the returned result is the caller's only sign
    // that values were lost.
    ++replacements;
    *record = json::object();
    return result;
}

bool FlxSave::readBool(std::string_view key, bool fallback) const {
    // find adds no key, unlike data[], so a read cannot change what flush compares.
    auto it = record->find(key);
    return it != record->end() && it->is_boolean() ? it->get<bool>() : fallback;
}

double FlxSave::readNumber(std::string_view key, double fallback) const {
    auto it = record->find(key);
    return it != record->end() && it->is_number() ? it->get<double>() : fallback;
}

std::string FlxSave::readString(std::string_view key, std::string_view fallback) const {
    auto it = record->find(key);
    return it != record->end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

LoadResult<json> FlxSave::parseRecord(std::string_view text) {
    auto value = BoundedJson::parse<json>(text, MAX_DEPTH);
    if (!value) return value;
    // Text such as [1,2] is valid JSON but has no keys, so it is refused here and load treats the
    // file as broken.
    if (!value->is_object()) return LoadResult<json>::failure("its root is not an object");
    return value;
}

// Sorted keys and a fixed two-space indent make equal records give equal text, which the
// comparison with lastWritten relies on.
std::string FlxSave::serialize(const json& value) {
    // Invalid UTF-8 in a text is written as U+FFFD rather than failing the whole save.
    std::string text = value.dump(2, ' ', false, json::error_handler_t::replace);
    text.push_back('\n');
    return text;
}

} // namespace flixel
