/*
 * Runs the write as a chain of system calls in which err keeps the first failure. Once it is set,
 * the sync and rename are skipped, but close still runs to release the descriptor. Trouble with
 * syncing the folder afterwards does not change the result.
 */
#include "util/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace flixel {

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/a.txt" gives "/", "dir/a.txt" gives "dir", and a bare name gives ".".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool fail(int err, std::string* reason) {
    if (reason) *reason = std::strerror(err);
    return false;
}

} // namespace

std::string AtomicFile::temporaryPrefix(const std::string& path) { return path + ".tmp-"; }

bool AtomicFile::write(const std::string& path, std::string_view text, std::string* reason) {
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates calls within one; O_EXCL makes
    // the open fail if the name is already taken.
    const std::string temporary =
        temporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errno, reason);

    int err = 0;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        // A write may take only part of the data: if 4 of 10 bytes went out, the next pass sends
        // the other 6.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return fail(err, reason);
    }
    // Make the rename itself durable; the new file is in place either way.
    const int dirFd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace flixel
