#pragma once

#include "Affine.h"
#include "CharacterLook.h"
#include "Image.h"
#include "Pose.h"

namespace assetgen {

class Canvas;
class Path;
struct Paint;

// Draws a cartoon figure from a look and a pose, facing right, feet at the given point of the frame.
class FigurePainter {
public:
    FigurePainter(const CharacterLook& look, const Pose& pose) : look(look), pose(pose) {}
    void paint(Image& frame, Vec2 feet, double scale = 1.0) const;
    // Only the head (with its hair, hat, hood or horns), centred on the given point.
    void paintHead(Image& frame, Vec2 centre, double scale) const;

    // The girlfriend's speaker crate, bottom centre at (cx, bottom); figures stand SPEAKER_HEIGHT above it.
    static void paintSpeaker(Image& frame, double cx, double bottom, double scale, double pulse, bool lineArt);
    static constexpr double SPEAKER_HEIGHT = 155;

private:
    Color col(const Color& c) const;
    void shape(Canvas& cv, const Path& p, const Color& fill) const;
    void shapeGradient(Canvas& cv, const Path& p, const Paint& paint) const;
    void drawArm(Canvas& cv, Vec2 shoulder, double angle, double bend, bool front) const;
    void drawItem(Canvas& cv, Vec2 hand, double angle) const;
    void drawLegs(Canvas& cv, Vec2 hip) const;
    void drawRobe(Canvas& cv, Vec2 hip, Vec2 neck) const;
    void drawTorso(Canvas& cv, Vec2 hip, Vec2 neck) const;
    void drawHead(Canvas& cv, Vec2 centre) const;
    void drawHairBack(Canvas& cv, Vec2 centre) const;
    void drawFace(Canvas& cv, Vec2 centre, double r, bool withMouth) const;
    void drawWings(Canvas& cv, Vec2 neck) const;

    const CharacterLook& look;
    const Pose& pose;
};

} // namespace assetgen
