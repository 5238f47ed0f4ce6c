#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "PresenceUpdate.h"

// Discord rich presence through the desktop application's local socket. One client thread
// per run connects, pumps the socket every two seconds and sends the latest activity; the
// game only ever hands it activities and never waits for it.
class DiscordClient {
public:
    // The application id: MARROWTUNE_DISCORD_APP_ID unless set in code; empty keeps the
    // client idle.
    static std::string applicationId();
    static void setApplicationId(const std::string& id);

    // Starts the client thread; a second call while it runs does nothing.
    static void initialize();
    // Stops and joins the thread, then closes the connection. Safe to call more than once.
    static void shutdown();
    static bool running();
    // Whether the desktop application answered the handshake: only then is an activity sent,
    // so only then is it worth building one.
    static bool connected();

    // Publishes an activity; endTimestamp (ms) is added to the start time when positive.
    static void changePresence(const std::string& details, const std::optional<std::string>& state,
                               const std::optional<std::string>& smallImageKey = std::nullopt,
                               std::optional<bool> hasStartTimestamp = std::nullopt,
                               std::optional<double> endTimestamp = std::nullopt);
    // The activity changePresence sends, for a given time in ms since the Unix epoch.
    static PresenceUpdate makePresence(const std::string& details, const std::optional<std::string>& state,
                                       const std::optional<std::string>& smallImageKey,
                                       std::optional<bool> hasStartTimestamp,
                                       std::optional<double> endTimestamp, double nowMs);
    // The latest activity handed over (sent or waiting), if any.
    static std::optional<PresenceUpdate> latestPresence();
    // Activities written to the socket since the start of the run.
    static int sentCount();

    // Called from the client thread as the socket reports.
    static void onReady();
    static void onError(int code, const std::string& message);
    static void onDisconnected(int code, const std::string& message);

    // Pump interval and the least time between two sent activities, for the next start
    // (tests shorten them).
    static void setIntervals(std::chrono::milliseconds pump, std::chrono::milliseconds send);

    static constexpr std::chrono::milliseconds PUMP_INTERVAL{2000};
    // Discord takes about five activities per 20 s; faster updates are coalesced.
    static constexpr std::chrono::milliseconds SEND_INTERVAL{4000};
    // Reconnection attempts back off from the pump interval to this.
    static constexpr std::chrono::milliseconds MAX_RETRY{60000};
};
