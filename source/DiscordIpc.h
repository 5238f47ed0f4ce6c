#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The local socket of the Discord desktop application: frames of a little-endian u32
// opcode, a u32 length and that many bytes of JSON. Reads and writes never wait.
class DiscordIpc {
public:
    enum Opcode : uint32_t { HANDSHAKE = 0, FRAME = 1, CLOSE = 2, PING = 3, PONG = 4 };

    struct Frame {
        uint32_t opcode = 0;
        std::string payload;
    };

    // A frame longer than this is taken as a broken stream.
    static constexpr uint32_t MAX_PAYLOAD = 64 * 1024;

    DiscordIpc() = default;
    ~DiscordIpc();
    DiscordIpc(const DiscordIpc&) = delete;
    DiscordIpc& operator=(const DiscordIpc&) = delete;

    // $XDG_RUNTIME_DIR, else $TMPDIR, $TMP or $TEMP, else /tmp.
    static std::string socketDirectory();
    // discord-ipc-0 to discord-ipc-9 in that folder.
    static std::vector<std::string> socketPaths();

    static std::string encode(uint32_t opcode, std::string_view payload);
    // Moves every complete frame from the front of buffer into out; false (with the reason)
    // when the bytes cannot be frames.
    static bool decode(std::string& buffer, std::vector<Frame>& out, std::string& error);

    // Connects to the first socket that answers; false when none does.
    bool open();
    bool connected() const { return fd >= 0; }
    const std::string& path() const { return connectedPath; }
    // false (and closed) when the frame could not be written whole.
    bool send(uint32_t opcode, std::string_view payload);
    // Frames that have arrived so far; false when the connection is gone or broken.
    bool receive(std::vector<Frame>& out, std::string& error);
    void close();

private:
    int fd = -1;
    std::string buffer;
    std::string connectedPath;
};
