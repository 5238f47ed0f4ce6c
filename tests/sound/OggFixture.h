#pragma once

#include <string>

namespace soundtest {

// Writes a sine tone of exactly `seconds` x rate frames as Ogg Vorbis; false when it cannot.
bool writeOggTone(const std::string& path, double seconds, int rate = 44100, int channels = 1, double hz = 440);

// A folder of fixtures made once per test program, removed at exit.
const std::string& fixtureDir();
// fixtureDir()/name, written on first use as a tone of the given length.
std::string tone(const std::string& name, double seconds, int rate = 44100, int channels = 1);

} // namespace soundtest
