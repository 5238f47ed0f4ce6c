/*
 * Computes the pose for a move and frame number by formula, keeping no state, so equal arguments
 * give equal poses. make starts from the neutral pose and overwrites the fields its move needs;
 * the others keep Pose's defaults. The four sing directions take a strength from settle and pass
 * it to singInto, after which the alternate and miss options adjust the result.
 */
#include "PoseLibrary.h"

#include <cmath>

namespace assetgen {

namespace {

Pose neutral(bool holdsMic) {
    Pose p;
    // Move::Left does not touch the front arm in singInto, so this bent arm survives there; the
    // other three directions replace it.
    if (holdsMic) {
        p.armFrontAngle = 1.0;
        p.armFrontBend = 2.05;
    }
    return p;
}

// Sing poses snap past the target on the first frames and settle.
double settle(int frame, int count, bool loop) {
    // A held pose ripples between 0.94 and 1.06, once per count frames.
    if (loop) return 1.0 + 0.06 * std::sin(2 * M_PI * frame / count);
    if (frame == 0) return 1.25;
    if (frame == 1) return 1.1;
    // Frames 0 to 4 give 1.25, 1.1, 1.0, 0.98 and 0.96.
    return 1.0 - 0.02 * (frame - 2);
}

// The strength a scales the body, head and mouth, while the arm angles are fixed, so the pointing
// direction holds steady as the body overshoots.
void singInto(Pose& p, PoseLibrary::Move move, double a, bool holdsMic) {
    p.mouth = 0.8 * std::min(1.2, a);
    p.smile = 0.3;
    switch (move) {
    case PoseLibrary::Move::Left:
        p.lean = -0.2 * a;
        p.bodyX = -14 * a;
        p.armBackAngle = M_PI + 0.18;
        p.armBackBend = 0.1;
        p.headTilt = -0.16 * a;
        p.lookX = -1;
        break;
    case PoseLibrary::Move::Right:
        p.lean = 0.2 * a;
        p.bodyX = 14 * a;
        if (holdsMic) {
            p.armBackAngle = 2.2;
            p.armBackBend = 0.4;
        }
        p.armFrontAngle = -0.18;
        p.armFrontBend = 0.1;
        p.headTilt = 0.16 * a;
        p.lookX = 1;
        break;
    case PoseLibrary::Move::Up:
        p.stretch = 1.0 + 0.08 * a;
        p.bodyY = -10 * a;
        p.armFrontAngle = -M_PI / 2 + 0.3;
        p.armFrontBend = 0.1;
        p.armBackAngle = 2.5;
        p.armBackBend = 0.6;
        p.headTilt = -0.22 * a;
        p.lookY = -1;
        p.mouth = std::min(1.0, 1.0 * a);
        break;
    case PoseLibrary::Move::Down:
        p.crouch = 0.6 * a;
        p.bodyY = 10 * a;
        p.stretch = 1.0 - 0.06 * a;
        p.armFrontAngle = M_PI / 2 - 0.55;
        p.armFrontBend = -0.2;
        p.armBackAngle = 1.9;
        p.headTilt = 0.25 * a;
        p.lookY = 1;
        break;
    default: break;
    }
}

} // namespace

// Swaps the sideways pairs and returns other moves unchanged, so applying it twice gives back the
// original.
PoseLibrary::Move PoseLibrary::mirrored(Move move) {
    if (move == Move::Left) return Move::Right;
    if (move == Move::Right) return Move::Left;
    if (move == Move::DanceLeft) return Move::DanceRight;
    if (move == Move::DanceRight) return Move::DanceLeft;
    return move;
}

Pose PoseLibrary::make(Move move, int frame, int count, const Options& o) {
    Pose p = neutral(o.holdsMic);
    // For frames below count the phase stays under 1, so a looping move does not repeat its first
    // frame at the end.
    const double phase = count > 0 ? static_cast<double>(frame) / count : 0;
    switch (move) {
    case Move::Idle: {
        // Rises from 0 to 1 at mid-loop and falls back: with four frames 0, 0.5, 1, 0.5.
        const double b = 0.5 - 0.5 * std::cos(2 * M_PI * phase);
        p.bodyY = 9 * b;
        p.crouch = 0.12 * b;
        p.headY = 3 * b;
        p.headTilt = 0.03 * std::sin(2 * M_PI * phase);
        p.armBackAngle += 0.08 * b;
        p.hairSwing = 0.2 * std::sin(2 * M_PI * phase);
        p.auraSize = 1.0 + 0.06 * std::sin(2 * M_PI * phase);
        // The eyes shut for a single frame, the last but one.
        p.blink = (frame == count - 2) ? 0.9 : 0;
        p.smile = 0.6;
        break;
    }
    case Move::Left:
    case Move::Right:
    case Move::Up:
    case Move::Down: {
        double a = settle(frame, count, o.loop);
        if (o.alt) a *= 1.25;
        singInto(p, move, a, o.holdsMic);
        if (o.alt) {
            p.auraSize = 1.5 + 0.15 * std::sin(2 * M_PI * phase * 2);
            p.brows = -1;
        }
        // This has to come after singInto and the alt step, because it reverses the lean and
        // offset set there and replaces the brows.
        if (o.miss) {
            // Flinch back from the direction, eyes shut, colours drained.
            p.lean = -p.lean * 0.5 - 0.05;
            // With a = 1, Left's offset of -14 becomes 5.6, then shakes to 1.6 on even frames and
            // 9.6 on odd ones.
            p.bodyX = -p.bodyX * 0.4 + ((frame % 2) ? 4 : -4);
            p.squeeze = true;
            p.brows = 1;
            p.mouth = 0.25;
            p.smile = -1;
            p.multiply = Color{0.64f, 0.58f, 0.84f, 1};
        }
        break;
    }
    case Move::Hey: {
        // Passing false makes this move snap and settle even when the loop option is set.
        const double a = settle(frame, count, false);
        p.armFrontAngle = -M_PI / 2 + 0.4;
        p.armFrontBend = 0.35;
        p.peace = true;
        p.armBackAngle = 2.4;
        p.armBackBend = 1.4;
        p.bodyY = -8 * a;
        p.mouth = 0.55;
        p.smile = 1;
        p.headTilt = -0.1;
        break;
    }
    case Move::Dies: {
        // Turns the phase back into a frame number, so the stages below have fixed lengths
        // whatever count is. The figure leans back up to frame 3, sinks from 4 to 8, and tips over
        // from 9 until the rotation is complete at 13.
        const double t = phase * count;
        p.mouth = 0.9;
        p.squeeze = true;
        p.brows = 1;
        p.armBackAngle = 2.6;
        p.armFrontAngle = 0.4;
        if (t < 4) {
            p.lean = -0.3 * (t + 1) / 4;
        } else if (t < 9) {
            const double k = (t - 4) / 5;
            p.lean = -0.3 + 0.4 * k;
            p.crouch = k;
            p.bodyY = 60 * k;
        } else {
            const double k = std::min(1.0, (t - 9) / 4);
            p.lean = 0.1;
            p.crouch = 1;
            p.bodyY = 60;
            p.bodyRotation = -1.3 * k;
            p.mouth = 0.3;
        }
        // Only red and green fade, towards 0.75, which leaves a blue tint.
        const float fade = static_cast<float>(1.0 - 0.25 * phase);
        p.multiply = Color{fade, fade, 1.0f, 1};
        break;
    }
    // Crouch, offset, lean, rotation and arm angles equal the final values of Dies, so the change
    // between the two moves does not jump. Alter them together.
    case Move::DeadLoop:
        p.crouch = 1;
        p.bodyY = 60;
        p.lean = 0.1;
        p.bodyRotation = -1.3;
        p.stretch = 1.0 + 0.02 * std::sin(2 * M_PI * phase);
        p.blink = 1;
        p.armBackAngle = 2.6;
        p.armFrontAngle = 0.4;
        p.ghost = 0.08 + 0.08 * std::sin(2 * M_PI * phase);
        p.multiply = Color{0.75f, 0.75f, 1.0f, 1};
        break;
    case Move::DeadConfirm: {
        // Getting up is complete at about 45% of the clip; the rest holds the stance while the
        // whitening fades.
        const double k = std::min(1.0, phase * 2.2);
        p.bodyRotation = -1.3 * (1 - k);
        p.crouch = 1 - k;
        // Starts at the 60 of DeadLoop and adds a hop that is zero at both ends: k = 0.5 gives 30
        // - 16 = 14.
        p.bodyY = 60 * (1 - k) - 16 * std::sin(M_PI * k);
        p.armFrontAngle = -M_PI / 2 + 0.4;
        p.armFrontBend = 0.3;
        p.peace = k >= 1;
        p.smile = 1;
        p.mouth = 0.5;
        p.ghost = 0.7 * (1 - phase);
        break;
    }
    case Move::Shaking:
    case Move::Fear:
        p.bodyX = (frame % 2 ? 5 : -5);
        p.brows = 1;
        p.mouth = 0.3;
        p.smile = -1;
        p.armFrontAngle = -1.2;
        p.armFrontBend = 1.4;
        p.armBackAngle = -1.6;
        p.armBackBend = -1.3;
        p.crouch = 0.25;
        p.lookX = -0.5;
        break;
    case Move::DanceLeft:
    case Move::DanceRight:
    case Move::DanceStill: {
        // Zero for DanceStill cancels each sway term, leaving the bounce and the speaker pulse.
        const double dir = move == Move::DanceLeft ? -1 : move == Move::DanceRight ? 1 : 0;
        const double sway = std::sin(M_PI * phase) * dir;
        // Half a sine wave, so the figure is at rest at the start and highest in mid-clip.
        const double bounce = std::sin(M_PI * phase);
        p.bodyX = 22 * sway;
        p.lean = 0.2 * sway;
        p.headTilt = 0.3 * sway;
        p.hairSwing = -1.0 * sway;
        p.bodyY = -10 * bounce;
        p.crouch = 0.2 * (1 - bounce);
        p.armFrontAngle = 1.3 - 0.8 * sway;
        p.armFrontBend = 0.6 + 0.4 * bounce;
        p.armBackAngle = 1.8 - 0.8 * sway;
        p.armBackBend = -0.4 * bounce;
        // Drops from 1 to 0 over the first third of the clip.
        p.speakerPulse = std::max(0.0, 1.0 - phase * 3);
        p.smile = 0.8;
        break;
    }
    case Move::Cheer: {
        const double j = std::sin(M_PI * phase);
        p.bodyY = -24 * j;
        p.armFrontAngle = -M_PI / 2 + 0.45;
        p.armBackAngle = -M_PI / 2 - 0.45;
        p.armFrontBend = 0.2;
        p.armBackBend = -0.2;
        p.mouth = 0.7;
        p.smile = 1;
        p.hairSwing = 0.5 * j;
        break;
    }
    case Move::Sad: {
        // The droop is complete at phase 0.625 and then holds.
        const double k = std::min(1.0, phase * 1.6);
        p.headTilt = 0.3 * k;
        p.headY = 8 * k;
        p.brows = 1;
        p.smile = -1;
        p.lookY = 1;
        p.crouch = 0.2 * k;
        p.armFrontAngle = 1.9;
        p.armBackAngle = 1.3;
        break;
    }
    case Move::HairBlow:
        p.hairSwing = -1.0 + 0.15 * std::sin(2 * M_PI * phase);
        p.headTilt = -0.05;
        p.smile = 0.2;
        break;
    case Move::HairLand: {
        const double k = phase;
        // A dying swing that starts at -1, close to where HairBlow holds the hair, first crosses
        // zero near phase 0.17, and has almost stopped by the end.
        p.hairSwing = -std::exp(-k * 4) * std::cos(k * 9);
        p.smile = 0.5;
        break;
    }
    }
    return p;
}

} // namespace assetgen
