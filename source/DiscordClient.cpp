/*
 * Keeps one background thread that owns the Discord socket, so handing over a new activity does
 * not wait for a reply. Game code builds an activity, post stores it as the single newest one in
 * ClientState and wakes the thread. The loop in run connects, shakes hands, waits for READY and
 * then sends that activity when it differs from the last one sent and the send gap has passed. A
 * mutex guards the shared fields, while the socket belongs to the thread until stop has joined it.
 * The intervals and the application id are read at start, so set them before initialize.
 */
#include "DiscordClient.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "DiscordIpc.h"
#include "util/Log.h"

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {
const char* APP_ID_VARIABLE = "MARROWTUNE_DISCORD_APP_ID";

// The fields down to sent are shared between threads and need the mutex. The condition variable
// carries two signals, stopRequested and woken, and both are flags so that a notification sent
// while the thread is busy is not lost.
struct ClientState {
    std::mutex mutex;
    std::condition_variable wake;
    std::thread thread;
    bool stopRequested = false;
    bool woken = false;
    // Holds one activity, not a queue: a newer one replaces it even if it was never sent.
    std::optional<PresenceUpdate> latest;
    std::optional<std::string> idOverride;
    milliseconds pump = DiscordClient::PUMP_INTERVAL;
    milliseconds sendGap = DiscordClient::SEND_INTERVAL;
    int sent = 0;

    // Owned by the client thread while it runs, then by whoever joined it.
    DiscordIpc ipc;
    // A plain bool is enough, because the client thread uses it and stop touches it only after the
    // join.
    bool ready = false;
    // ready, for the game's thread to read without the lock.
    std::atomic<bool> live{false};
    // Emptied when a connection is lost, so the next one gets the latest activity again even if it
    // has not changed.
    std::optional<PresenceUpdate> lastSent;
    int nonce = 0;

    // At exit without a shutdown: stop quietly (the log may be gone by now).
    ~ClientState() { stop(); }

    // Returns false when no thread was running. The thread handle is moved out under the lock but
    // joined without it, since run must take the same mutex to see stopRequested and leave.
    bool stop() {
        std::thread t;
        {
            std::lock_guard lock(mutex);
            if (!thread.joinable()) return false;
            stopRequested = true;
            wake.notify_all();
            t = std::move(thread);
        }
        t.join();
        // The join has ended the thread's ownership of the socket, so this thread may now write
        // the farewell and close it.
        if (ipc.connected()) ipc.send(DiscordIpc::CLOSE, "{}");
        ipc.close();
        std::lock_guard lock(mutex);
        // Cleared so that a later initialize starts a loop that does not end at once.
        stopRequested = false;
        ready = false;
        live = false;
        lastSent.reset();
        return true;
    }
};

// A function-local static is built on first use, and its destructor stops a thread still running
// at exit; destroying a joinable std::thread would terminate the program.
ClientState& client() {
    static ClientState state;
    return state;
}

// An activity equal to the stored one is dropped without waking the thread. Takes the mutex
// itself, so the caller must not hold it.
void post(PresenceUpdate update) {
    ClientState& c = client();
    std::lock_guard lock(c.mutex);
    if (c.latest == update) return;
    c.latest = std::move(update);
    c.woken = true;
    c.wake.notify_one();
}

// Builds the SET_ACTIVITY command. Absent optionals and timestamps that are not above 0 are left
// out: with a start of 1700000000 and an end of 0, "timestamps" holds only "start".
std::string activityPayload(const PresenceUpdate& p, int nonce) {
    nlohmann::json activity = nlohmann::json::object();
    if (p.details) activity["details"] = *p.details;
    if (p.state) activity["state"] = *p.state;
    nlohmann::json times = nlohmann::json::object();
    if (p.startTimestamp > 0) times["start"] = p.startTimestamp;
    if (p.endTimestamp > 0) times["end"] = p.endTimestamp;
    if (!times.empty()) activity["timestamps"] = std::move(times);
    nlohmann::json assets = {{"large_image", p.largeImageKey}, {"large_text", p.largeImageText}};
    if (p.smallImageKey) assets["small_image"] = *p.smallImageKey;
    activity["assets"] = std::move(assets);
    nlohmann::json message = {{"cmd", "SET_ACTIVITY"},
                              {"args", {{"pid", static_cast<int>(::getpid())}, {"activity", std::move(activity)}}},
                              {"nonce", std::to_string(nonce)}};
    return message.dump();
}

// Gives 0 when the field is missing or is not an integer, so an odd message cannot raise a type
// error here.
int intField(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string stringField(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads what the socket has sent and answers it; false when the connection ended.
bool process(ClientState& c) {
    std::vector<DiscordIpc::Frame> frames;
    std::string error;
    bool alive = c.ipc.receive(frames, error);
    for (const auto& frame : frames) {
        // With exceptions turned off, bad JSON yields a discarded value; the next line turns that,
        // and anything else that is not an object, into an empty object whose fields all read as
        // missing.
        nlohmann::json message = nlohmann::json::parse(frame.payload, nullptr, false);
        if (!message.is_object()) message = nlohmann::json::object();
        switch (frame.opcode) {
        case DiscordIpc::FRAME: {
            std::string evt = stringField(message, "evt");
            if (evt == "READY") {
                c.ready = true;
                c.live = true;
                DiscordClient::onReady();
            } else if (evt == "ERROR") {
                auto it = message.find("data");
                const nlohmann::json data = it != message.end() && it->is_object() ? *it : nlohmann::json::object();
                DiscordClient::onError(intField(data, "code"), stringField(data, "message"));
            }
            break;
        }
        // Returns at once, so the frames after it are ignored and the disconnection is reported
        // only once.
        case DiscordIpc::CLOSE:
            c.live = false;
            c.ipc.close();
            DiscordClient::onDisconnected(intField(message, "code"), stringField(message, "message"));
            return false;
        // The answer carries the ping's own payload back.
        case DiscordIpc::PING:
            c.ipc.send(DiscordIpc::PONG, frame.payload);
            break;
        default:
            break;
        }
    }
    // Checked after the loop, so frames that arrived before the connection ended have been
    // handled.
    if (!alive) {
        c.live = false;
        DiscordClient::onDisconnected(0, error);
        return false;
    }
    return true;
}

// The thread's body. The lock is released around connecting and reading, because the callbacks in
// process may call post, which locks the same mutex; it is held while choosing, sending and
// waiting.
void run(ClientState& c, std::string id) {
    FLX_TRACE("Discord Client starting...");
    if (id.empty()) {
        FLX_TRACE(std::string("no Discord application id (") + APP_ID_VARIABLE + "); rich presence is off");
        std::unique_lock lock(c.mutex);
        // Without an id the thread sleeps until stop, so running() still reports true and shutdown
        // works as usual.
        c.wake.wait(lock, [&] { return c.stopRequested; });
        return;
    }
    FLX_TRACE("Discord Client started.");
    const std::string handshake = nlohmann::json{{"v", 1}, {"client_id", id}}.dump();
    std::unique_lock lock(c.mutex);
    // Copied once under the lock: intervals changed during a run apply from the next start.
    const milliseconds pump = c.pump;
    const milliseconds sendGap = c.sendGap;
    milliseconds retry = pump;
    Clock::time_point nextAttempt = Clock::now();
    // Set one gap in the past so that the first activity can go out at once.
    Clock::time_point lastSend = Clock::now() - sendGap;
    bool reportedAbsent = false;

    while (!c.stopRequested) {
        lock.unlock();
        Clock::time_point now = Clock::now();
        if (!c.ipc.connected() && now >= nextAttempt) {
            // If the handshake cannot be written, send has already closed the socket, so this
            // counts as a failed attempt.
            if (c.ipc.open() && c.ipc.send(DiscordIpc::HANDSHAKE, handshake)) {
                FLX_TRACE("Discord: connected to " + c.ipc.path());
                reportedAbsent = false;
            } else {
                if (!reportedAbsent)
                    FLX_TRACE("Discord is not running (no answer at " + DiscordIpc::socketDirectory() +
                              "/discord-ipc-0..9); presence stays off until it is");
                // Logs the absence once, not at each retry, until a connection succeeds again.
                reportedAbsent = true;
                nextAttempt = now + retry;
                // With the default pump the waits are 2, 4, 8, 16, 32 and then 60 seconds.
                retry = std::min(retry * 2, DiscordClient::MAX_RETRY);
            }
        }
        if (c.ipc.connected()) {
            bool wasReady = c.ready;
            if (!process(c)) {
                c.ready = false;
                c.lastSent.reset();
                nextAttempt = now + retry;
                retry = std::min(retry * 2, DiscordClient::MAX_RETRY);
            } else if (c.ready && !wasReady) {
                // The back-off starts over only on READY. A socket that accepts and then hangs up
                // keeps lengthening the wait.
                retry = pump;
            }
        }
        lock.lock();
        // A stop may have been requested while the lock was released.
        if (c.stopRequested) break;
        now = Clock::now();
        // Compares with what was sent, not with what was posted: changing from A to B and back to
        // A within the gap sends nothing.
        bool due = c.ipc.connected() && c.ready && c.latest && c.latest != c.lastSent;
        if (due && now - lastSend >= sendGap) {
            if (c.ipc.send(DiscordIpc::FRAME, activityPayload(*c.latest, ++c.nonce))) {
                c.lastSent = c.latest;
                lastSend = now;
                ++c.sent;
            } else {
                // The socket went away: start over with a new handshake.
                c.ready = false;
                c.live = false;
                c.lastSent.reset();
                nextAttempt = now + retry;
                retry = std::min(retry * 2, DiscordClient::MAX_RETRY);
            }
            due = false;
        }
        Clock::time_point deadline = now + pump;
        // Wakes early when the gap ends before the next pump. With the defaults, a send at 0 s and
        // a post at 3 s give a deadline of 4 s instead of 5 s.
        if (due) deadline = std::min(deadline, std::max(now, lastSend + sendGap));
        // The predicate filters out spurious wake-ups and returns at once if a post came in while
        // the lock was released.
        c.wake.wait_until(lock, deadline, [&] { return c.stopRequested || c.woken; });
        c.woken = false;
    }
}
} // namespace

// An id set in code wins over the environment variable, even when it is empty.
std::string DiscordClient::applicationId() {
    ClientState& c = client();
    {
        std::lock_guard lock(c.mutex);
        if (c.idOverride) return *c.idOverride;
    }
    const char* value = std::getenv(APP_ID_VARIABLE);
    return value ? value : "";
}

void DiscordClient::setApplicationId(const std::string& id) {
    ClientState& c = client();
    std::lock_guard lock(c.mutex);
    c.idOverride = id;
}

// Reads the id before locking, because applicationId takes the same non-recursive mutex. The check
// matters too: assigning to a joinable std::thread terminates the program.
void DiscordClient::initialize() {
    ClientState& c = client();
    std::string id = applicationId();
    {
        std::lock_guard lock(c.mutex);
        if (c.thread.joinable()) return;
        c.thread = std::thread(run, std::ref(c), std::move(id));
    }
    FLX_TRACE("Discord Client initialized");
}

void DiscordClient::shutdown() {
    if (client().stop()) FLX_TRACE("Discord Client shut down");
}

bool DiscordClient::running() {
    ClientState& c = client();
    std::lock_guard lock(c.mutex);
    return c.thread.joinable();
}

// Relaxed order is enough, since no other data is read on the strength of this flag.
bool DiscordClient::connected() { return client().live.load(std::memory_order_relaxed); }

// Works in milliseconds and stores whole seconds. With nowMs 1700000000000, a start wanted and an
// end of 90500, the start is 1700000000 and the end 1700000090.
PresenceUpdate DiscordClient::makePresence(const std::string& details, const std::optional<std::string>& state,
                                           const std::optional<std::string>& smallImageKey,
                                           std::optional<bool> hasStartTimestamp,
                                           std::optional<double> endTimestamp, double nowMs) {
    double start = hasStartTimestamp.value_or(false) ? nowMs : 0;
    if (endTimestamp && *endTimestamp > 0) endTimestamp = *endTimestamp + start;
    PresenceUpdate p;
    p.details = details;
    p.state = state;
    p.largeImageKey = "icon";
    p.largeImageText = "marrowtunegame";
    p.smallImageKey = smallImageKey;
    p.startTimestamp = static_cast<int64_t>(std::trunc(start / 1000));
    // Converting a NaN or infinite double to an integer is undefined, so those become 0, which
    // activityPayload leaves out.
    p.endTimestamp = endTimestamp && std::isfinite(*endTimestamp) ? static_cast<int64_t>(std::trunc(*endTimestamp / 1000)) : 0;
    return p;
}

void DiscordClient::changePresence(const std::string& details, const std::optional<std::string>& state,
                                   const std::optional<std::string>& smallImageKey,
                                   std::optional<bool> hasStartTimestamp, std::optional<double> endTimestamp) {
    // The timestamps count from the Unix epoch and need the system clock; run paces itself with
    // the steady clock, which clock changes do not disturb.
    double now = static_cast<double>(
        std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    post(makePresence(details, state, smallImageKey, hasStartTimestamp, endTimestamp, now));
}

std::optional<PresenceUpdate> DiscordClient::latestPresence() {
    ClientState& c = client();
    std::lock_guard lock(c.mutex);
    return c.latest;
}

// Keeps counting across restarts, because stop does not reset it.
int DiscordClient::sentCount() {
    ClientState& c = client();
    std::lock_guard lock(c.mutex);
    return c.sent;
}

// Runs on the client thread with the mutex free, which post relies on.
void DiscordClient::onReady() {
    PresenceUpdate p;
    p.details = "In the Menus";
    p.largeImageKey = "icon";
    p.largeImageText = "Cinder Hall HD";
    post(std::move(p));
}

void DiscordClient::onError(int code, const std::string& message) {
    FLX_TRACE("Error! " + std::to_string(code) + " : " + message);
}

// The code is 0 when the connection just ended or the close message had no integer code.
void DiscordClient::onDisconnected(int code, const std::string& message) {
    FLX_TRACE("Disconnected! " + std::to_string(code) + " : " + message);
}

// At least 1 ms of pump keeps the loop from spinning; a send gap of 0 removes the pacing.
void DiscordClient::setIntervals(milliseconds pump, milliseconds send) {
    ClientState& c = client();
    std::lock_guard lock(c.mutex);
    c.pump = std::max(pump, milliseconds(1));
    c.sendGap = std::max(send, milliseconds(0));
}
