/*
 * Writes messages as "file:line: message" to the installed sink, or else to standard output. One
 * mutex guards both the sink and the output, so messages from different threads don't mix.
 */
#include "util/Log.h"

#include <cstdio>
#include <mutex>

namespace flixel {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
} // namespace

void Log::write(std::string_view file, int line, std::string_view message) {
    std::string text;
    text.reserve(file.size() + message.size() + 16);
    text.append(file).append(":").append(std::to_string(line)).append(": ").append(message);
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        // Runs under the lock, so a sink must not log or call setSink itself.
        currentSink()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

} // namespace flixel
