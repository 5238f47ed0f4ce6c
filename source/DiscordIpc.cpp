/*
 * Finds the desktop application's Unix socket and turns messages into frames and back. Both
 * directions use non-blocking calls, so bytes that form only part of a frame stay in the buffer
 * until a later receive completes them. Failures in send and receive close the socket, and the
 * caller has to open it and shake hands again.
 */
#include "DiscordIpc.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Lowest byte first on any host: 300 becomes 2C 01 00 00.
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t getU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    // The cast through unsigned char stops bytes from 0x80 up from being sign-extended into the
    // higher bits.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}
} // namespace

DiscordIpc::~DiscordIpc() { close(); }

std::string DiscordIpc::socketDirectory() {
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so the result is never empty and socketPaths can look
        // at its last character.
        if (value && *value) return value;
    }
    return "/tmp";
}

std::vector<std::string> DiscordIpc::socketPaths() {
    std::string dir = socketDirectory();
    if (dir.back() != '/') dir += '/';
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) paths.push_back(dir + "discord-ipc-" + std::to_string(i));
    return paths;
}

std::string DiscordIpc::encode(uint32_t opcode, std::string_view payload) {
    std::string out;
    out.reserve(8 + payload.size());
    putU32(out, opcode);
    putU32(out, static_cast<uint32_t>(payload.size()));
    out.append(payload);
    return out;
}

// With 20 bytes buffered and a first length of 4, it takes 12 bytes and leaves 8 for later. An
// oversized length fails at once, since no later frame boundary could be found.
bool DiscordIpc::decode(std::string& buf, std::vector<Frame>& out, std::string& error) {
    size_t at = 0;
    while (buf.size() - at >= 8) {
        uint32_t opcode = getU32(buf, at);
        uint32_t length = getU32(buf, at + 4);
        if (length > MAX_PAYLOAD) {
            error = "frame of " + std::to_string(length) + " bytes";
            return false;
        }
        if (buf.size() - at - 8 < length) break;
        out.push_back({opcode, buf.substr(at + 8, length)});
        at += 8 + length;
    }
    buf.erase(0, at);
    return true;
}

bool DiscordIpc::open() {
    close();
    for (const std::string& p : socketPaths()) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The path must fit together with its terminating zero; a longer one is skipped.
        if (p.size() >= sizeof(addr.sun_path)) continue;
        std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
        int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return false;
        if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
            fd = s;
            connectedPath = p;
            buffer.clear();
            return true;
        }
        ::close(s);
    }
    return false;
}

bool DiscordIpc::send(uint32_t opcode, std::string_view payload) {
    if (fd < 0) return false;
    std::string frame = encode(opcode, payload);
    size_t sent = 0;
    while (sent < frame.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the process.
        ssize_t n = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // A full socket buffer also ends the connection: after half a frame, the peer would read
        // the next header in the wrong place.
        if (n <= 0) {
            close();
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool DiscordIpc::receive(std::vector<Frame>& out, std::string& error) {
    if (fd < 0) {
        error = "not connected";
        return false;
    }
    char chunk[4096];
    // Drains the socket until it would block, then decodes everything at once.
    while (true) {
        ssize_t n = ::recv(fd, chunk, sizeof(chunk), MSG_DONTWAIT);
        if (n > 0) {
            buffer.append(chunk, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // Frames that arrived before the end still count.
        decode(buffer, out, error);
        error = n == 0 ? "connection closed" : std::strerror(errno);
        close();
        return false;
    }
    if (!decode(buffer, out, error)) {
        close();
        return false;
    }
    return true;
}

// Can be called repeatedly, as fd is -1 after the first time.
void DiscordIpc::close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    buffer.clear();
    connectedPath.clear();
}
