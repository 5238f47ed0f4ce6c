/*
 * Runs the rich-presence client against a fake server on a Unix socket inside a temporary folder
 * made for each test. The fixture points XDG_RUNTIME_DIR at that folder, which is how the client
 * finds the fake instead of a real Discord. The fake serves from its own thread and shares its
 * received frames and its outgoing queue with the test thread under one mutex; tests sleep on its
 * condition variable until the frames they want have come. Two plain tests check presence building
 * and frame encoding without any socket.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "DiscordClient.h"
#include "DiscordIpc.h"
#include "util/Log.h"

using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// The Discord application's side of the socket: answers the handshake with READY (unless
// told not to) and records every frame it gets.
class FakeDiscord {
public:
    // The socket is bound and listening before the constructor returns, so a client initialized on
    // the next line can already connect.
    explicit FakeDiscord(const std::string& path, bool sendReady = true) : sendReady(sendReady) {
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The address was zeroed, so copying one byte less than the field holds keeps a
        // terminating zero.
        std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
        ::unlink(path.c_str());
        if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(listener, 4) != 0)
            ADD_FAILURE() << "fake server could not listen at " << path;
        // Started in the body, not in the initializer list: worker is declared before mutex,
        // changed, frames and outbox, and serve() needs all of them constructed.
        worker = std::thread([this] { serve(); });
    }
    // The flag ends serve() after its current pass, which waits 5 ms at most in poll. The listener
    // is closed only after the join, because the thread polls and accepts on it.
    ~FakeDiscord() {
        stopping = true;
        worker.join();
        ::close(listener);
    }

    // Waits until pred holds over the frames received (true) or the time runs out.
    bool waitUntil(const std::function<bool(const std::vector<DiscordIpc::Frame>&)>& pred,
                   std::chrono::milliseconds timeout = 3000ms) {
        // pred runs with the mutex held, so it must not call received(), activities() or
        // sendToClient(), which would lock it again and hang. Predicates use the static
        // activitiesOf() on the frames passed in, or connections(), which takes no lock.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return pred(frames); });
    }
    // Returns a copy, so the caller can look through it while the server thread keeps adding
    // frames.
    std::vector<DiscordIpc::Frame> received() {
        std::lock_guard lock(mutex);
        return frames;
    }
    int connections() const { return accepted.load(); }
    // Activities in the order they came.
    std::vector<json> activities() { return activitiesOf(received()); }
    static std::vector<json> activitiesOf(const std::vector<DiscordIpc::Frame>& frames) {
        std::vector<json> out;
        for (const auto& f : frames) {
            // Handshake and close frames are skipped before parsing; a command frame without a cmd
            // counts as an empty one and is left out.
            if (f.opcode != DiscordIpc::FRAME) continue;
            json m = json::parse(f.payload);
            if (m.value("cmd", "") == "SET_ACTIVITY") out.push_back(m);
        }
        return out;
    }
    // Only queues the bytes; serve() sends them at the end of a pass. What is queued while no
    // client is connected is dropped there, so wait for the handshake before calling this.
    void sendToClient(uint32_t opcode, const std::string& payload) {
        std::lock_guard lock(mutex);
        outbox.push_back(DiscordIpc::encode(opcode, payload));
    }

private:
    void serve() {
        int client = -1;
        std::string buffer;
        while (!stopping) {
            // The client's slot is polled only when there is one. Otherwise the count is 1 and its
            // revents stay 0 from the initializer, so the receive branch is not entered.
            pollfd fds[2] = {{listener, POLLIN, 0}, {client, POLLIN, 0}};
            ::poll(fds, client >= 0 ? 2 : 1, 5);
            if (fds[0].revents & POLLIN) {
                int c = ::accept(listener, nullptr, nullptr);
                if (c >= 0) {
                    ++accepted;
                    // One client at a time: a newer connection replaces the older one.
                    if (client >= 0) ::close(client);
                    client = c;
                    // A half frame left by the previous connection would otherwise be read as the
                    // start of the new one's first frame.
                    buffer.clear();
                }
            }
            if (client >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
                char chunk[4096];
                ssize_t n = ::recv(client, chunk, sizeof(chunk), 0);
                // Zero means the client closed its end, a negative value an error. Both drop the
                // client but keep the loop going, so that a reconnect can be accepted and counted.
                if (n <= 0) {
                    ::close(client);
                    client = -1;
                } else {
                    buffer.append(chunk, static_cast<size_t>(n));
                    std::vector<DiscordIpc::Frame> got;
                    std::string error;
                    // Takes the whole frames out of buffer and leaves an incomplete tail for the
                    // next recv, since stream reads need not end on frame borders.
                    DiscordIpc::decode(buffer, got, error);
                    std::lock_guard lock(mutex);
                    for (auto& f : got) {
                        // The answer goes straight into outbox because the mutex is already held;
                        // sendToClient() would lock it a second time. It leaves later in this same
                        // pass.
                        if (f.opcode == DiscordIpc::HANDSHAKE && sendReady)
                            outbox.push_back(DiscordIpc::encode(
                                DiscordIpc::FRAME, R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1}})"));
                        frames.push_back(std::move(f));
                    }
                    changed.notify_all();
                }
            }
            std::vector<std::string> toSend;
            {
                // Swapping the queue out keeps the lock short: the sends below run without it, so
                // a slow socket cannot hold up the test thread.
                std::lock_guard lock(mutex);
                toSend.swap(outbox);
            }
            // With MSG_NOSIGNAL, writing to a client that has just gone gives an error instead of
            // a SIGPIPE that would end the test process.
            for (const auto& bytes : toSend)
                if (client >= 0) ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        }
        if (client >= 0) ::close(client);
    }

    int listener = -1;
    bool sendReady;
    std::atomic<bool> stopping{false};
    // Counts every accepted connection over the fake's life, so a reconnect shows up as 2. Atomic
    // because tests read it without the mutex.
    std::atomic<int> accepted{0};
    std::thread worker;
    // Guards frames and outbox, the two containers both threads touch.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<DiscordIpc::Frame> frames;
    std::vector<std::string> outbox;
};

// Gives each test its own socket folder, application id, short intervals and captured log, and
// puts the process-wide settings back afterwards.
class DiscordClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops any client still running before the folder, id and intervals it works with are
        // changed.
        DiscordClient::shutdown();
        // Process id plus test name keeps test programs running side by side out of each other's
        // sockets.
        dir = std::filesystem::temp_directory_path() / ("ipc-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        DiscordClient::setApplicationId("112233445566");
        // Pump first, then the least time between sends; short values keep the tests quick.
        DiscordClient::setIntervals(10ms, 40ms);
        oldSink = flixel::Log::setSink([this](const std::string& line) {
            // The lock allows a line to be logged from another thread while logged() is counting.
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        });
    }
    void TearDown() override {
        // Comes before the sink is restored and the folder removed: the sink captures this
        // fixture, so no client may still be logging when it goes.
        DiscordClient::shutdown();
        DiscordClient::setApplicationId("");
        DiscordClient::setIntervals(DiscordClient::PUMP_INTERVAL, DiscordClient::SEND_INTERVAL);
        flixel::Log::setSink(oldSink);
        unsetenv("XDG_RUNTIME_DIR");
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the teardown.
        std::filesystem::remove_all(dir, ec);
    }
    std::string socketPath(int n = 0) const { return (dir / ("discord-ipc-" + std::to_string(n))).string(); }
    // Counts lines, not occurrences: a line containing the text twice adds one.
    int logged(const std::string& part) {
        std::lock_guard lock(logMutex);
        int n = 0;
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path dir;
    std::mutex logMutex;
    std::vector<std::string> logLines;
    flixel::Log::Sink oldSink;
};

TEST(PresenceRecord, TimestampCases) {
    const double now = 1700000000123.0;
    struct Case {
        std::optional<bool> withStart;
        std::optional<double> end;
        int64_t start, endSeconds;
    };
    // Milliseconds go in and whole seconds come out, rounded down; 0 means no timestamp. With a
    // start, the end is now plus the length: 1700000000123 + 90000 gives 1700000090. Without one
    // it is the length alone, so 1999 gives 1. A missing or zero length leaves the end at 0 even
    // with a start.
    const Case cases[] = {
        {std::nullopt, std::nullopt, 0, 0},
        {true, 90000.0, 1700000000, 1700000090},
        {false, 90000.0, 0, 90},
        {false, 0.0, 0, 0},
        {false, 1999.0, 0, 1},
        {true, std::nullopt, 1700000000, 0},
        {true, 0.0, 1700000000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.endSeconds));
        PresenceUpdate p = DiscordClient::makePresence("In the Menus", std::nullopt, std::nullopt, c.withStart, c.end, now);
        EXPECT_EQ(p.startTimestamp, c.start);
        EXPECT_EQ(p.endTimestamp, c.endSeconds);
        EXPECT_EQ(p.details, "In the Menus");
        EXPECT_EQ(p.state, std::nullopt);
        EXPECT_EQ(p.smallImageKey, std::nullopt);
        EXPECT_EQ(p.largeImageKey, "icon");
        EXPECT_EQ(p.largeImageText, "marrowtunegame");
    }
    PresenceUpdate p = DiscordClient::makePresence("Cobblewick", std::string("Acc: 90%"), std::string("ulvo"), true, 1000.0, now);
    EXPECT_EQ(p.state, "Acc: 90%");
    EXPECT_EQ(p.smallImageKey, "ulvo");
}

TEST(IpcFrames, EncodeAndDecode) {
    std::string bytes = DiscordIpc::encode(DiscordIpc::FRAME, "{}");
    // Opcode and payload length are four bytes each, lowest byte first, then the payload: 8 + 2 =
    // 10 bytes. The length is given to std::string because the literal contains zero bytes that
    // would cut it short.
    EXPECT_EQ(bytes, std::string("\x01\0\0\0\x02\0\0\0{}", 10));

    // Two frames and a half: the half stays for later.
    std::string buffer = DiscordIpc::encode(1, "ab") + DiscordIpc::encode(3, "") + DiscordIpc::encode(2, "xyz").substr(0, 9);
    std::vector<DiscordIpc::Frame> frames;
    std::string error;
    ASSERT_TRUE(DiscordIpc::decode(buffer, frames, error));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].payload, "ab");
    EXPECT_EQ(frames[1].opcode, 3u);
    // The third frame is 8 + 3 = 11 bytes, cut to 9: its header and the x remain.
    EXPECT_EQ(buffer.size(), 9u);
    buffer += "yz";
    ASSERT_TRUE(DiscordIpc::decode(buffer, frames, error));
    // Three and not one, because decode() appends to the vector it is given.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[2].payload, "xyz");
    EXPECT_TRUE(buffer.empty());

    // A bare header announcing 0x7fffffff bytes. It must be refused at once, not treated as an
    // incomplete frame to wait for.
    std::string huge("\x01\0\0\0\xff\xff\xff\x7f", 8);
    EXPECT_FALSE(DiscordIpc::decode(huge, frames, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(DiscordClientTest, SocketFolderFollowsTheEnvironment) {
    EXPECT_EQ(DiscordIpc::socketPaths().front(), socketPath(0));
    EXPECT_EQ(DiscordIpc::socketPaths().back(), socketPath(9));
    unsetenv("XDG_RUNTIME_DIR");
    const char* tmpValue = std::getenv("TMPDIR");
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    std::optional<std::string> tmp = tmpValue ? std::optional<std::string>(tmpValue) : std::nullopt;
    // The /tmp fallback can be checked only where none of the three variables is set on the
    // machine running the test.
    if (!tmp && !std::getenv("TMP") && !std::getenv("TEMP")) {
        EXPECT_EQ(DiscordIpc::socketDirectory(), "/tmp");
    }
    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(DiscordIpc::socketDirectory(), "/var/tmp");
    // The environment belongs to the whole process, so later tests need the earlier value back.
    if (tmp) setenv("TMPDIR", tmp->c_str(), 1);
    else unsetenv("TMPDIR");
}

TEST_F(DiscordClientTest, HandshakeReadyAndActivities) {
    // Number 3, so the client has to get past the absent sockets 0 to 2.
    FakeDiscord discord(socketPath(3));
    DiscordClient::initialize();

    ASSERT_TRUE(discord.waitUntil([](const auto& f) { return !f.empty(); }));
    auto first = discord.received().front();
    EXPECT_EQ(first.opcode, DiscordIpc::HANDSHAKE);
    EXPECT_EQ(json::parse(first.payload), (json{{"v", 1}, {"client_id", "112233445566"}}));

    // READY publishes the start-up presence.
    ASSERT_TRUE(discord.waitUntil([](const auto& f) { return FakeDiscord::activitiesOf(f).size() >= 1; }));
    json ready = discord.activities()[0];
    EXPECT_EQ(ready["args"]["pid"], static_cast<int>(::getpid()));
    EXPECT_EQ(ready["args"]["activity"]["details"], "In the Menus");
    EXPECT_EQ(ready["args"]["activity"]["assets"]["large_text"], "Cinder Hall HD");
    // The start-up presence has neither start nor end, so the key is left out altogether.
    EXPECT_FALSE(ready["args"]["activity"].contains("timestamps"));
    EXPECT_TRUE(ready.contains("nonce"));

    // A burst of changes: coalesced, and the last one always arrives.
    DiscordClient::changePresence("In the Freeplay Menu", std::nullopt);
    DiscordClient::changePresence("In the Story Mode Menu", std::nullopt);
    DiscordClient::changePresence("Cobblewick", std::string("Acc: 100%"), std::nullopt, true, 90000.0);
    ASSERT_TRUE(discord.waitUntil([](const auto& f) {
        auto a = FakeDiscord::activitiesOf(f);
        return !a.empty() && a.back()["args"]["activity"].value("details", "") == "Cobblewick";
    }));
    auto all = discord.activities();
    // Sending everything would make four: the start-up presence and three changes.
    EXPECT_LT(all.size(), 4u) << "three quick changes are not all sent";
    json last = all.back()["args"]["activity"];
    EXPECT_EQ(last["state"], "Acc: 100%");
    // Both ends come from the same clock reading, so the difference is exactly 90 whatever the
    // fraction of a second.
    EXPECT_EQ(last["timestamps"]["end"].get<int64_t>() - last["timestamps"]["start"].get<int64_t>(), 90);

    // The same activity again sends nothing.
    int sent = DiscordClient::sentCount();
    DiscordClient::changePresence("Cobblewick", std::string("Acc: 100%"), std::nullopt, true, 90000.0);
    // More than three of the 40 ms send intervals, enough for an unwanted repeat to show.
    std::this_thread::sleep_for(150ms);
    EXPECT_LE(DiscordClient::sentCount(), sent + 1) << "only a new start second could differ";

    // Shut down: the client says goodbye.
    DiscordClient::shutdown();
    EXPECT_TRUE(discord.waitUntil([](const auto& f) { return f.back().opcode == DiscordIpc::CLOSE; }));
    EXPECT_EQ(discord.connections(), 1);
}

TEST_F(DiscordClientTest, RepeatedInitializeKeepsOneClient) {
    FakeDiscord discord(socketPath(0));
    DiscordClient::initialize();
    DiscordClient::initialize();
    DiscordClient::initialize();
    ASSERT_TRUE(discord.waitUntil([](const auto& f) { return FakeDiscord::activitiesOf(f).size() >= 1; }));
    // Leaves time for a second connection to appear if a repeated call had started one.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(discord.connections(), 1);
    EXPECT_EQ(logged("Discord Client initialized"), 1);
    EXPECT_EQ(logged("Discord Client starting..."), 1);
}

TEST_F(DiscordClientTest, NoDiscordRunningStaysQuiet) {
    // Comparing with an earlier reading keeps the test independent of what other tests sent.
    int sentBefore = DiscordClient::sentCount();
    DiscordClient::initialize();
    DiscordClient::changePresence("In the Menus", std::nullopt);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(DiscordClient::running());
    EXPECT_EQ(DiscordClient::sentCount(), sentBefore);
    // The presence is remembered even though there was nobody to send it to.
    ASSERT_TRUE(DiscordClient::latestPresence().has_value());
    DiscordClient::shutdown();
    EXPECT_FALSE(DiscordClient::running());
    EXPECT_EQ(logged("Discord is not running"), 1);
}

TEST_F(DiscordClientTest, NoApplicationIdNeverConnects) {
    DiscordClient::setApplicationId("");
    // A server is listening, so zero connections can only come from the empty id.
    FakeDiscord discord(socketPath(0));
    DiscordClient::initialize();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(discord.connections(), 0);
    EXPECT_EQ(logged("no Discord application id"), 1);
}

TEST_F(DiscordClientTest, ErrorsAndClosingAreLogged) {
    FakeDiscord discord(socketPath(0), false);
    int sentBefore = DiscordClient::sentCount();
    DiscordClient::initialize();
    // The handshake proves a client is connected; messages queued earlier could be dropped by the
    // fake.
    ASSERT_TRUE(discord.waitUntil([](const auto& f) { return !f.empty(); }));
    discord.sendToClient(DiscordIpc::FRAME, R"({"cmd":"DISPATCH","evt":"ERROR","data":{"code":4000,"message":"bad"}})");
    discord.sendToClient(DiscordIpc::CLOSE, R"({"code":4004,"message":"gone"})");
    // Polls for up to about one second.
    for (int i = 0; i < 100 && logged("Disconnected!") == 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(logged("Error! 4000 : bad"), 1);
    EXPECT_EQ(logged("Disconnected! 4004 : gone"), 1);
    // It comes back (backing off), and nothing was sent before READY.
    EXPECT_TRUE(discord.waitUntil([&](const auto&) { return discord.connections() >= 2; }));
    EXPECT_EQ(DiscordClient::sentCount(), sentBefore);
}

TEST_F(DiscordClientTest, ShutdownJoinsAtOnceDespiteTheLongPump) {
    DiscordClient::setIntervals(DiscordClient::PUMP_INTERVAL, DiscordClient::SEND_INTERVAL);
    FakeDiscord discord(socketPath(0));
    DiscordClient::initialize();
    ASSERT_TRUE(discord.waitUntil([](const auto& f) { return !f.empty(); }));
    // Gives the client time to settle into its long wait, which shutdown() then has to cut short.
    std::this_thread::sleep_for(50ms);
    auto started = std::chrono::steady_clock::now();
    DiscordClient::shutdown();
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, 500ms);
    EXPECT_FALSE(DiscordClient::running());
    // And it can start again afterwards.
    DiscordClient::setIntervals(10ms, 40ms);
    DiscordClient::initialize();
    EXPECT_TRUE(discord.waitUntil([&](const auto&) { return discord.connections() >= 2; }));
}

} // namespace
