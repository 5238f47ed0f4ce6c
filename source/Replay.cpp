/*
 * Saves a played song's key record as a JSON file and reads such files back. Saving takes the song
 * and difficulty from the current play handover, builds a separate record and writes it as a
 * whole. Loading checks the name, reads the file, parses it and only then replaces the record, so
 * a failure at any step leaves the old values. Failures are logged rather than thrown, and the
 * replaceable clock supplies both the dates and the file names.
 */
#include "Replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "CoolUtil.h"
#include "PathGuard.h"
#include "PlayHandover.h"
#include "Song.h"
#include "util/AtomicFile.h"
#include "util/Log.h"
#include "util/Std.h"

namespace fs = std::filesystem;

namespace {

const char* const FOLDER = "assets/replays/";

// Opened without blocking and checked on the descriptor itself, so a pipe or device put in
// the folder (even between listing and opening) cannot stall the game.
std::optional<std::string> readRegularFile(const fs::path& file, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "could not open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    // fstat looks at the file already open, so what is checked is what gets read even if the name
    // now points elsewhere.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = file.string() + " is not a regular file";
        return std::nullopt;
    }
    std::string text;
    // The size is only a hint to save reallocations; the loop reads until end of file, so a file
    // that grows or shrinks meanwhile still works.
    if (info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt a read before it delivers data; that is no failure, so the read
        // is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "could not read " + file.string() + ": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

// Through a temporary file, so an interrupted write never leaves half a replay.
bool writeWhole(const fs::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    // The error code is not looked at here: without the folder the write below fails, and its
    // reason is the one reported.
    fs::create_directories(file.parent_path(), ec);
    std::string reason;
    if (flixel::AtomicFile::write(file.string(), text, &reason)) return true;
    error = "could not write " + file.string() + ": " + reason;
    return false;
}

} // namespace

Replay::Clock Replay::clock = [] {
    using namespace std::chrono;
    // The system clock is needed because the value is turned into a calendar date; a steady clock
    // has no fixed relation to one.
    return static_cast<int64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
};

// Touches no file: the record only gets its date and version here, and the caller decides between
// loading and saving.
Replay::Replay(std::string path) : path(std::move(path)) {
    replay.timestamp = formatTimestamp(clock());
    replay.replayGameVer = version;
}

void Replay::prepareFolder() {
    std::error_code ec;
    const fs::path folder = fs::path(workingDirectory()) / FOLDER;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) FLX_TRACE("could not create " + folder.string() + ": " + ec.message() + "; replays will not be saved");
        // A folder just created, or one that could not be, holds nothing to tidy.
        return;
    }
    // With the error code overloads a folder that cannot be listed ends the loop instead of
    // throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // What a write cut short leaves: "<name>.vellReplay" and the writer's temporary suffix.
        if (entry.find(flixel::AtomicFile::temporaryPrefix(".vellReplay")) == std::string::npos) continue;
        // Has its own error code, because the loop stops on `ec`: one file that cannot be removed
        // must not keep the others from being tried.
        std::error_code removeError;
        fs::remove(it->path(), removeError);
        if (removeError) FLX_TRACE("could not remove the unfinished replay " + it->path().string() + ": " +
                                   removeError.message());
    }
}

std::string Replay::workingDirectory() {
    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    // The callers append folder names directly, so the slash must be there; the root directory
    // already ends in one and gets no second.
    if (cwd.empty() || cwd.back() != '/') cwd += '/';
    return cwd;
}

std::string Replay::fileName(const std::string& song, int64_t millis) {
    return "replay-" + song + "-time" + std::to_string(millis) + ".vellReplay";
}

std::string Replay::formatTimestamp(int64_t millis) {
    // Rounds down for times before 1970 too, where plain division would round towards zero: -1 ms
    // gives (-1 - 999) / 1000 = -1, the second before the epoch, and 1999 ms gives 1.
    std::time_t seconds = static_cast<std::time_t>(millis >= 0 ? millis / 1000 : (millis - 999) / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, n);
}

bool Replay::SaveReplay() {
    if (!PlayHandover::current.SONG) {
        FLX_TRACE("Replay not saved: no song is loaded");
        return false;
    }
    const std::string& song = PlayHandover::current.SONG->song;
    // Must come before the name is built into a path below, since the song name is chart text and
    // could hold characters that lead out of the folder.
    if (std::string why = PathGuard::whyUnsafe(song); !why.empty()) {
        FLX_TRACE("Replay not saved: song name \"" + song + "\" refused: " + why);
        return false;
    }

    // A separate record is filled so that saving leaves `replay` as it was, its timestamp and song
    // name included.
    ReplayData record;
    record.timestamp = formatTimestamp(clock());
    record.keyPresses = replay.keyPresses;
    record.keyReleases = replay.keyReleases;
    record.replayGameVer = version;
    record.songDiff = PlayHandover::current.storyDifficulty;
    // Only the stored name is lowercased; the file name below keeps the chart's spelling.
    record.songName = CoolUtil::toLower(song);
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    const std::string text = record.toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    const fs::path file = fs::path(workingDirectory()) / FOLDER / fileName(song, clock());
    std::string error;
    if (!writeWhole(file, text, error)) {
        FLX_TRACE("Replay not saved: " + error);
        return false;
    }
    return true;
}

void Replay::LoadFromJSON() {
    const std::string cwd = workingDirectory();
    // Cleared before the first check, so that each early return below leaves the replay marked as
    // not loaded.
    loaded = false;
    found = {};
    FLX_TRACE("loading " + cwd + FOLDER + path + " replay...");
    if (std::string why = PathGuard::whyUnsafe(path, MAX_FILE_NAME); !why.empty()) {
        FLX_TRACE("failed!\nreplay name \"" + path + "\" refused: " + why);
        return;
    }
    std::string error;
    std::optional<std::string> text = readRegularFile(fs::path(cwd) / FOLDER / path, error);
    if (!text) {
        FLX_TRACE("failed!\n" + error);
        return;
    }
    ReplayData::Found held;
    // The current record serves as the defaults, so fields the file lacks keep their present
    // values. `held` stays local until parsing has succeeded.
    flixel::LoadResult<ReplayData> parsed = ReplayData::parse(*text, replay, &held);
    if (!parsed) {
        FLX_TRACE("failed!\n" + parsed.error() + ": " + path);
        return;
    }
    replay = std::move(parsed.value());
    loaded = true;
    found = std::move(held);
}

// Returns an object even when loading failed, with the constructor's defaults in its record;
// callers tell the cases apart by `loaded`.
std::shared_ptr<Replay> Replay::LoadReplay(const std::string& path) {
    auto rep = std::make_shared<Replay>(path);
    rep->LoadFromJSON();
    FLX_TRACE("basic replay data:\nSong Name: " + rep->replay.songName + "\nSong Diff: " +
              flixel::Std::string(rep->replay.songDiff) +
              "\nKeys Length: " + flixel::Std::string(static_cast<int>(rep->replay.keyPresses.size())));
    return rep;
}
