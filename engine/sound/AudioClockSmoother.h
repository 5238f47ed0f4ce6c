#pragma once

namespace flixel {

// OpenAL reports a source's position once per mixer period (about 23 ms with OpenAL Soft's
// defaults). Between reports the position is carried on by the steady clock, but never further
// than one period ahead of the last report and never behind it, so it stays on the audio clock.
class AudioClockSmoother {
public:
    void reset() { anchored = false; }

    // rawFrames: the device's latest position; slackFrames: one mixer period; rate: frames a second;
    // now: the back-end's clock in seconds. The result never goes back while the device's position
    // moves forward.
    double estimate(double rawFrames, double slackFrames, double rate, double now) {
        if (anchored) {
            double est = anchorFrames + (now - anchorTime) * rate;
            if (est >= rawFrames && est <= rawFrames + slackFrames) return est;
            // Ahead: the device is late (a stall); wait for it at the edge of the window, which is
            // never behind an earlier result. Far ahead means a wrap or a jump: start over.
            if (est > rawFrames + slackFrames && est <= rawFrames + DISCONTINUITY_SECONDS * rate) {
                anchorFrames = rawFrames + slackFrames;
                anchorTime = now;
                return anchorFrames;
            }
        }
        // Behind the device, or far off after a wrap or seek: take the device's position.
        anchored = true;
        anchorFrames = rawFrames;
        anchorTime = now;
        return rawFrames;
    }

private:
    static constexpr double DISCONTINUITY_SECONDS = 0.25;

    bool anchored = false;
    double anchorFrames = 0;
    double anchorTime = 0;
};

} // namespace flixel
