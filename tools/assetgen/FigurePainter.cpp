/*
 * Paints a figure from two inputs: a look, which gives proportions, colours and extras, and a
 * pose, which gives angles and offsets. paint puts the origin at the feet with y pointing down,
 * works out hip, neck, shoulders and head, and hands these points to the draw methods. There is no
 * depth, so the order of the calls decides what covers what, from the aura at the back to the
 * front arm. paintHead reuses the head drawing alone. The painting methods are const and read just
 * look and pose, so equal inputs repeat the same picture.
 */
#include "FigurePainter.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
// With y pointing down, angle 0 points right, pi/2 down and -pi/2 up. All arm and item angles
// below follow this.
Vec2 polar(Vec2 from, double angle, double len) { return {from.x + std::cos(angle) * len, from.y + std::sin(angle) * len}; }
// A positive angle turns clockwise on screen: (0, -10) turned by 0.1 about the origin goes to
// about (1, -9.95). A positive lean therefore tips the upper body to the right, the way the figure
// faces.
Vec2 rotateAbout(Vec2 p, Vec2 c, double a) {
    const double cs = std::cos(a), sn = std::sin(a);
    const Vec2 d = p - c;
    return {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
}
} // namespace

// Draws a speaker box standing on bottom and centred on cx, independent of any look or pose. Sizes
// are in units before scale: 280 wide and 150 high, with a strip on top.
void FigurePainter::paintSpeaker(Image& img, double cx, double bottom, double scale, double pulse, bool lineArt) {
    Canvas cv(img);
    cv.translate(cx, bottom);
    cv.scale(scale, scale);
    const Color ink = lineArt ? Color::hex(0x000000) : Color::hex(0x1C1530);
    const Color wood = lineArt ? Color::hex(0xFFFFFF) : Color::hex(0x8A5A34);
    Path box;
    box.roundRect(-140, -150, 280, 150, 16);
    cv.fillOutlined(box, lineArt ? Paint(wood) : Paint::linear({0, -150}, wood.lighter(0.15f), {0, 0}, wood.darker(0.2f)),
                    ink, 5);
    for (int i = -1; i <= 1; i += 2) {
        // pulse enlarges the cones: 0 gives radius 48 and 1 gives 54. With centres 66 from the
        // middle, a cone then reaches 120, inside the half-width of 140.
        const double r = 48 + pulse * 6;
        Path cone;
        cone.circle(i * 66, -75, r);
        cv.fillOutlined(cone, Paint(lineArt ? Color::hex(0xFFFFFF) : Color::hex(0x2A2A38)), ink, 5);
        Path cap;
        cap.circle(i * 66, -75, r * 0.35);
        cv.fillOutlined(cap, Paint(lineArt ? Color::hex(0xFFFFFF) : Color::hex(0x5A5A70)), ink, 3);
    }
    Path strip;
    strip.rect(-140, -158, 280, 10);
    cv.fillOutlined(strip, Paint(lineArt ? Color::hex(0xFFFFFF) : Color::hex(0x5A3A22)), ink, 3);
}

// The fill colour after the pose and style are applied. Line art turns it white but keeps its
// alpha, so translucent parts stay translucent. ghost then fades it towards white: 0.5 goes
// halfway.
Color FigurePainter::col(const Color& c) const {
    Color out = c;
    if (look.lineArt) out = Color::hex(0xFFFFFF, c.a);
    if (pose.ghost > 0) out = out.mix(Color{1, 1, 1, out.a}, static_cast<float>(pose.ghost));
    return out;
}

// The outline does not go through col, so a ghosted figure fades inside its lines while the lines
// keep their ink colour.
void FigurePainter::shape(Canvas& cv, const Path& p, const Color& fill) const {
    cv.fillOutlined(p, Paint(col(fill)), look.lineArt ? Color::hex(0x000000) : look.ink, look.inkWidth);
}

void FigurePainter::shapeGradient(Canvas& cv, const Path& p, const Paint& paint) const {
    // col works on one colour, so in line art and ghost poses the gradient is reduced to its c0
    // and painted flat.
    if (look.lineArt || pose.ghost > 0) {
        shape(cv, p, paint.c0);
        return;
    }
    cv.fillOutlined(p, paint, look.ink, look.inkWidth);
}

void FigurePainter::paint(Image& frame, Vec2 feet, double scale) const {
    Canvas cv(frame);
    cv.translate(feet.x, feet.y);
    cv.scale(scale, scale);
    // Rotation comes after the move to the feet, so the whole figure turns about the point where
    // it stands. From here on, coordinates are in the look's own units.
    cv.rotate(pose.bodyRotation);
    cv.setColorMultiplier(pose.multiply);

    const double H = look.height;
    // The portrait framing in DialogueArt repeats these leg shares and the torso share of 0.27;
    // changing them here moves the heads there.
    const double legLen = look.robe ? H * 0.30 : H * 0.28;
    // A full crouch takes 35% off the hip height: at height 330 the hip drops from 92.4 to about
    // 60 above the ground. Floating figures sit 6% of their height higher.
    const Vec2 hip{pose.bodyX, -legLen * (1.0 - pose.crouch * 0.35) + pose.bodyY - (look.floating ? H * 0.06 : 0)};
    const double torsoH = H * 0.27 * pose.stretch;
    const Vec2 neck = rotateAbout({hip.x, hip.y - torsoH}, hip, pose.lean);
    const double r = look.headRadius;
    // The centre is 0.78 of a radius above the neck, so the chin overlaps the body and no gap
    // shows. The head turns by half the lean, which keeps it more upright than the torso.
    const Vec2 headC = rotateAbout({neck.x + pose.headX + r * 0.1, neck.y - r * 0.78 + pose.headY}, neck, pose.lean * 0.5);
    const double bw = look.bodyWidth;
    // Shoulders lean about the hip by the same angle as the torso, so the arms stay attached to
    // it.
    const Vec2 shoulderFront = rotateAbout({hip.x + bw * 0.30, hip.y - torsoH + 14}, hip, pose.lean);
    const Vec2 shoulderBack = rotateAbout({hip.x - bw * 0.30, hip.y - torsoH + 14}, hip, pose.lean);

    if (look.aura && pose.auraSize > 0) {
        Path p;
        // The glow fades to nothing at radius ar; the ellipse that holds it is a little narrower
        // than it is high.
        const double ar = H * 0.34 * pose.auraSize;
        p.ellipse(neck.x, neck.y + H * 0.05, ar * 0.85, ar);
        cv.fill(p, Paint::radial(neck, ar, look.auraColor.withAlpha(0.55f), look.auraColor.withAlpha(0.0f)));
    }
    if (look.wings) drawWings(cv, neck);
    if (look.tail) {
        Path t;
        // The tail borrows the hair's swing and moves its end by at most 20 units up or down. The
        // tip circle uses the same end point, so the two stay joined.
        const double sw = std::sin(pose.hairSwing * 1.2) * 20;
        t.capsule({hip.x - bw * 0.3, hip.y + 5}, {hip.x - bw * 1.25, hip.y - 25 + sw}, 16, 24);
        shape(cv, t, look.hair);
        Path tip;
        tip.circle(hip.x - bw * 1.25, hip.y - 25 + sw, 16);
        shape(cv, tip, look.skin);
    }
    if (look.longHair) drawHairBack(cv, headC);
    // The back arm goes before the body, which covers its shoulder, and after the long hair, which
    // it covers.
    drawArm(cv, shoulderBack, pose.armBackAngle, pose.armBackBend, false);
    if (look.robe) {
        drawRobe(cv, hip, neck);
    } else {
        // Legs come before the torso, whose lower edge hides where they start.
        drawLegs(cv, hip);
        drawTorso(cv, hip, neck);
    }
    drawHead(cv, headC);
    // Last, so a raised hand or a held item passes in front of the face.
    drawArm(cv, shoulderFront, pose.armFrontAngle, pose.armFrontBend, true);
}

// centre is the middle of the head here, not the feet. Lean, body rotation and head offsets are
// left out, but the tilt, the face and the hair swing still apply.
void FigurePainter::paintHead(Image& frame, Vec2 centre, double scale) const {
    Canvas cv(frame);
    cv.translate(centre.x, centre.y);
    cv.scale(scale, scale);
    cv.setColorMultiplier(pose.multiply);
    if (look.longHair) drawHairBack(cv, {0, 0});
    drawHead(cv, {0, 0});
}

void FigurePainter::drawWings(Canvas& cv, Vec2 neck) const {
    // A bat wing in wing space (root at 0, tip to the right), scalloped along its lower edge.
    static const double shape[][2] = {{0, 0},      {0.3, -0.45}, {0.7, -0.6},  {1.0, -0.42}, {0.92, -0.08},
                                      {0.8, -0.16}, {0.7, 0.1},   {0.56, 0.0},  {0.44, 0.26}, {0.3, 0.14},
                                      {0.16, 0.36}, {0.02, 0.22}};
    // The pose's aura size also drives the wing beat: 1 is the rest position, and 1.2 lifts the
    // wings by 0.16 radians.
    const double flap = (pose.auraSize - 1.0) * 0.8;
    const double span = look.height * 0.5;
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 root{neck.x + side * 12, neck.y + 40};
        // The sign follows the side, so both tips rise together instead of the wings turning like
        // a propeller.
        const double a = -flap * side;
        std::vector<Vec2> pts;
        for (const auto& p : shape) {
            // x is mirrored before the rotation; one table serves both wings.
            const double x = p[0] * span * side, y = p[1] * span;
            pts.push_back({root.x + x * std::cos(a) - y * std::sin(a), root.y + x * std::sin(a) + y * std::cos(a)});
        }
        Path w;
        w.polygon(pts);
        // The local table named shape hides the method of that name, so the call needs the class
        // name.
        FigurePainter::shape(cv, w, look.accent);
        // Finger bones from the root to each scallop point.
        for (int k : {2, 4, 6, 8}) cv.line(root, pts[k], 4, look.ink);
    }
}

void FigurePainter::drawHairBack(Canvas& cv, Vec2 c) const {
    const double r = look.headRadius;
    // The sway grows along the strand: the curve's points move by 0.3, 1 and 1.3 times sw, and the
    // end at the right side of the head does not move. With radius 62 and swing 0.4, sw is 12.4
    // and the lowest point shifts by about 16.
    const double sw = pose.hairSwing * r * 0.5;
    // Below-the-head reach, scaled by the pose's hair length.
    const double l = pose.hairLength;
    Path hair;
    // The outline starts and ends beside the head, so its upper part lies behind the head when
    // that is drawn.
    hair.moveTo(c.x - r * 1.0, c.y - r * 0.3);
    hair.cubicTo(c.x - r * 1.3 + sw * 0.3, c.y + r * 1.2 * l, c.x - r * 0.9 + sw, c.y + r * 2.4 * l,
                 c.x - r * 0.5 + sw * 1.3, c.y + r * 2.6 * l);
    hair.cubicTo(c.x + r * 0.0 + sw, c.y + r * 2.2 * l, c.x + r * 0.5 + sw * 0.6, c.y + r * 1.4 * l, c.x + r * 0.7,
                 c.y + r * 0.5 * l);
    hair.lineTo(c.x + r * 0.6, c.y - r * 0.6);
    hair.close();
    shape(cv, hair, look.hair);
}

void FigurePainter::drawLegs(Canvas& cv, Vec2 hip) const {
    const double H = look.height;
    const double bend = pose.crouch;
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 top{hip.x + side * look.bodyWidth * 0.22, hip.y};
        // The foot ignores the hip's height and follows just 30% of the sideways shift, so the
        // feet stay planted while the body crouches or sways.
        const Vec2 foot{side * look.bodyWidth * 0.32 + pose.bodyX * 0.3, -H * 0.035};
        // The knee starts halfway between hip and foot. A crouch pushes the knees apart and
        // slightly forward: at 1 the right knee moves by 32 and the left by -12.
        const Vec2 mid{(top.x + foot.x) / 2 + side * bend * 22 + bend * 10, (top.y + foot.y) / 2};
        Path thigh;
        thigh.capsule(top, mid, 15, 14);
        shape(cv, thigh, look.bottom);
        Path shin;
        shin.capsule(mid, foot, 14, 12);
        shape(cv, shin, look.bottom);
        Path shoe;
        // Reaches 18 behind the foot point and 26 ahead of it, so the toes point to the right.
        shoe.roundRect(foot.x - 18, foot.y - 8, 44, 22, 10);
        shape(cv, shoe, look.shoes);
        Path sole;
        sole.rect(foot.x - 16, foot.y + 8, 40, 5);
        cv.fill(sole, Paint(col(look.accent)));
    }
}

void FigurePainter::drawTorso(Canvas& cv, Vec2 hip, Vec2 neck) const {
    const double bw = look.bodyWidth;
    const double a = pose.lean;
    // Takes a point measured from the hip of an upright torso and leans it, so the shape below can
    // be laid out as if the body stood straight.
    auto at = [&](double x, double y) { return rotateAbout({hip.x + x, hip.y + y}, hip, a); };
    // The neck arrives already leaned. Turning it back by the same angle recovers the upright
    // torso height, about 89 for height 330 without stretch, so leaning does not shorten the body.
    const double h = hip.y - rotateAbout(neck, hip, -a).y;
    // The lower corners sit 8 below the hip to cover the tops of the legs, and the shoulders are
    // narrower than the hem (0.42 against 0.5 of the width).
    const Vec2 p0 = at(-bw * 0.5, 8), p1 = at(bw * 0.5, 8), p2 = at(bw * 0.42, -h + 6), p3 = at(-bw * 0.42, -h + 6);
    Path body;
    body.moveTo(p0.x, p0.y).lineTo(p1.x, p1.y);
    // Side control points lie outside the corners, so the flanks bulge a little.
    const Vec2 c1 = at(bw * 0.62, -h * 0.5);
    body.quadTo(c1.x, c1.y, p2.x, p2.y);
    const Vec2 c2 = at(0, -h - 8);
    body.quadTo(c2.x, c2.y, p3.x, p3.y);
    const Vec2 c3 = at(-bw * 0.62, -h * 0.5);
    body.quadTo(c3.x, c3.y, p0.x, p0.y).close();
    shapeGradient(cv, body, Paint::linear(neck, look.top.lighter(0.15f), hip, look.top.darker(0.12f)));
    // Zip line and hem.
    const Vec2 z0 = at(bw * 0.1, 4), z1 = at(bw * 0.08, -h + 10);
    cv.line(z0, z1, 4, col(look.trim));
    const Vec2 hm0 = at(-bw * 0.5, 2), hm1 = at(bw * 0.5, 2);
    cv.line(hm0, hm1, 6, col(look.trim.darker(0.1f)));
}

void FigurePainter::drawRobe(Canvas& cv, Vec2 hip, Vec2 neck) const {
    const double bw = look.bodyWidth;
    const double H = look.height;
    // Moves the lower part of the robe: a lean of 0.1 adds 6 and a hair swing of 1 adds 10.
    const double sway = pose.lean * 60 + pose.hairSwing * 10;
    // A standing robe keeps its hem on the ground. A floating one hovers just above it and follows
    // half of the body's vertical movement.
    const double bottomY = look.floating ? -H * 0.02 + pose.bodyY * 0.5 : 0;
    const double spread = bw * (0.85 + pose.crouch * 0.2);
    Path robe;
    robe.moveTo(neck.x - bw * 0.35, neck.y + 6);
    robe.cubicTo(neck.x - bw * 0.6, hip.y, hip.x - spread - sway * 0.3, bottomY - H * 0.1, hip.x - spread + sway * 0.2,
                 bottomY);
    if (look.floating) {
        // Flickering tongues instead of a hem.
        const int n = 5;
        for (int i = 1; i <= n; ++i) {
            // x is the end of tongue i, and its tip lies halfway back. At i = n, x reaches the
            // same corner as the plain hem, so the right edge below fits both cases.
            const double x = hip.x - spread + sway * 0.2 + (2 * spread) * i / n;
            // Tips alternate between 40 and 65 below the hem. Adding the aura size in tenths flips
            // the pattern when it changes by one, 1.0 to 1.1 for example, which makes the flames
            // flicker.
            const double tip = bottomY + 40 + ((i + static_cast<int>(pose.auraSize * 10)) % 2) * 25;
            robe.lineTo(x - spread / n, tip);
            robe.lineTo(x, bottomY);
        }
    } else {
        robe.quadTo(hip.x + sway * 0.2, bottomY + 12, hip.x + spread + sway * 0.2, bottomY);
    }
    robe.cubicTo(hip.x + spread - sway * 0.3, bottomY - H * 0.1, neck.x + bw * 0.6, hip.y, neck.x + bw * 0.35,
                 neck.y + 6);
    robe.close();
    shapeGradient(cv, robe, Paint::linear(neck, look.top.lighter(0.1f), {hip.x, bottomY}, look.top.darker(0.3f)));
    // Trim down the front and a belt.
    cv.line({neck.x + bw * 0.05, neck.y + 20}, {hip.x + sway * 0.2 + bw * 0.1, bottomY - 6}, 7, col(look.trim));
    Path belt;
    belt.roundRect(hip.x - bw * 0.55, hip.y - 10, bw * 1.1, 16, 6);
    shape(cv, belt, look.trim.darker(0.2f));
    // Shoes are drawn over the robe so that they show at its hem.
    if (!look.floating) {
        for (int side = -1; side <= 1; side += 2) {
            Path shoe;
            shoe.roundRect(hip.x + side * bw * 0.35 - 16, -16, 40, 18, 8);
            shape(cv, shoe, look.shoes);
        }
    }
}

void FigurePainter::drawArm(Canvas& cv, Vec2 shoulder, double angle, double bend, bool front) const {
    const double H = look.height;
    const double upper = H * 0.14, lower = H * 0.13;
    const Vec2 elbow = polar(shoulder, angle, upper);
    // A positive bend folds the forearm forward and up: an arm hanging at pi/2 with a bend of pi/2
    // gets a forearm at angle 0, pointing right.
    const double foreAngle = angle - bend;
    const Vec2 hand = polar(elbow, foreAngle, lower);
    // The back sleeve is 12% darker to set it apart from the front one; robes use one colour for
    // both.
    const Color sleeve = look.robe ? look.top : look.top.darker(front ? 0.0f : 0.12f);
    // True for one arm at most, so an item is not drawn twice when paint draws both arms.
    const bool holds = look.item != CharacterLook::Item::None && front == pose.itemInFront;
    // The sickle goes behind the arm, so the fist closes over its handle. Other items wait until
    // the hand is done and lie on top of it.
    if (holds && look.item == CharacterLook::Item::Sickle) drawItem(cv, hand, foreAngle);
    // Limbs thicken with the figure's size; robes have wide sleeves.
    const double k = std::max(1.0, H / 400.0) * (look.robe ? 1.35 : 1.0);
    Path up;
    up.capsule(shoulder, elbow, 15 * k, 13 * k);
    shape(cv, up, sleeve);
    Path lo;
    lo.capsule(elbow, hand, 13 * k, 12 * k);
    shape(cv, lo, sleeve);
    Path fist;
    fist.circle(hand.x, hand.y, 14 * std::max(1.0, H / 450.0));
    shape(cv, fist, look.skin);
    if (front && pose.peace) {
        // This k counts the two fingers and hides the thickness factor above. They spread from
        // 0.25 before the forearm's direction to 0.20 past it.
        for (int k = 0; k < 2; ++k) {
            Path finger;
            const Vec2 tip = polar(hand, foreAngle - 0.25 + k * 0.45, 30);
            finger.capsule(hand, tip, 6, 5);
            shape(cv, finger, look.skin);
        }
    }
    if (holds && look.item != CharacterLook::Item::Sickle) drawItem(cv, hand, foreAngle);
}

// hand is the grip point and angle the direction of the forearm. Sizes are fixed units and do not
// follow the figure's height.
void FigurePainter::drawItem(Canvas& cv, Vec2 hand, double angle) const {
    switch (look.item) {
    case CharacterLook::Item::Microphone: {
        // Held upright near the face whatever the arm does.
        const Vec2 top = polar(hand, -M_PI / 2 + (angle - M_PI / 2) * 0.15, 26);
        Path handle;
        handle.capsule(polar(hand, M_PI / 2, 10), top, 6, 8);
        shape(cv, handle, Color::hex(0x2A2A38));
        Path ball;
        ball.circle(top.x, top.y, 14);
        shapeGradient(cv, ball, Paint::radial({top.x - 4, top.y - 5}, 16, Color::hex(0xF2F4F8), Color::hex(0x9AA2B1)));
        cv.line({top.x - 12, top.y}, {top.x + 12, top.y}, 2, look.ink);
        break;
    }
    case CharacterLook::Item::Sickle: {
        // The handle follows the forearm, 170 past the hand and 50 behind it, so it is gripped
        // nearer its lower end.
        const Vec2 end = polar(hand, angle, 170);
        const Vec2 base = polar(hand, angle + M_PI, 50);
        Path handle;
        handle.capsule(base, end, 8, 8);
        shape(cv, handle, Color::hex(0x7A4E2D));
        // A crescent blade curling back from the top of the handle.
        Path blade;
        // Points square to the handle: for angle 0 that is straight up. The blade's points are all
        // set from end by this direction and the handle's, so the blade turns with the arm.
        const double side = angle - M_PI / 2;
        const Vec2 tip = polar(polar(end, side, 120), angle + M_PI, 40);
        const Vec2 outer = polar(polar(end, side, 70), angle, 60);
        const Vec2 inner = polar(polar(end, side, 60), angle, 18);
        const Vec2 root = polar(end, angle + M_PI, 16);
        blade.moveTo(end.x, end.y);
        // The outer edge bows away to the tip, then a flatter curve returns to root, 16 back along
        // the handle; the space between the two is the crescent.
        blade.quadTo(outer.x, outer.y, tip.x, tip.y);
        blade.quadTo(inner.x, inner.y, root.x, root.y);
        blade.close();
        shapeGradient(cv, blade, Paint::linear(end, Color::hex(0xF4F6FF), tip, Color::hex(0x9FA8C6)));
        break;
    }
    case CharacterLook::Item::Book: {
        Path book;
        // Placed from the hand alone, so the book stays upright at any arm angle.
        book.roundRect(hand.x - 8, hand.y - 40, 56, 44, 5);
        shape(cv, book, look.accent);
        cv.line({hand.x + 2, hand.y - 34}, {hand.x + 2, hand.y - 2}, 3, col(Color::hex(0xF2E3B3)));
        Path cross;
        cross.rect(hand.x + 22, hand.y - 32, 5, 22).rect(hand.x + 15, hand.y - 26, 19, 5);
        cv.fill(cross, Paint(col(Color::hex(0xFFD45C))));
        break;
    }
    case CharacterLook::Item::Lantern: {
        // Hangs straight below the hand whatever the arm's angle. The glow comes before the body
        // so that the body stays on top of it.
        const Vec2 l{hand.x, hand.y + 38};
        cv.line(hand, {l.x, l.y - 16}, 3, look.ink);
        Path glow;
        glow.circle(l.x, l.y, 46);
        cv.fill(glow, Paint::radial(l, 46, Color::hex(0xFFD45C, 0.6f), Color::hex(0xFFD45C, 0.0f)));
        Path body;
        body.roundRect(l.x - 14, l.y - 16, 28, 34, 6);
        shape(cv, body, Color::hex(0xFFE8A0));
        break;
    }
    // drawArm does not call with None; the case completes the switch.
    case CharacterLook::Item::None: break;
    }
}

void FigurePainter::drawHead(Canvas& cv, Vec2 c) const {
    const double r = look.headRadius;
    // Moves the origin to the head and tilts it, so the shapes below are written as multiples of r
    // around (0, 0). The matching restore is needed because paint draws the front arm with the
    // same canvas afterwards.
    cv.save();
    cv.translate(c.x, c.y);
    cv.rotate(pose.headTilt);
    const Vec2 o{0, 0};
    switch (look.head) {
    case CharacterLook::Head::Kid:
    case CharacterLook::Head::Girl: {
        Path ear;
        // Drawn before the head, which covers its inner half.
        ear.ellipse(-r * 0.55, r * 0.1, r * 0.2, r * 0.26);
        shape(cv, ear, look.skin);
        Path head;
        head.ellipse(0, 0, r, r * 0.95);
        // The highlight sits up and to the right, on the side the face is turned to.
        shapeGradient(cv, head, Paint::radial({r * 0.3, -r * 0.3}, r * 1.4, look.skin.lighter(0.1f), look.skin.darker(0.08f)));
        // Bangs.
        Path bangs;
        bangs.moveTo(-r * 0.95, -r * 0.1);
        bangs.quadTo(-r * 0.9, -r * 1.05, r * 0.1, -r * 0.98);
        bangs.quadTo(r * 0.95, -r * 0.9, r * 0.98, -r * 0.2);
        // From here the fringe zigzags back to the left in points of uneven length.
        bangs.lineTo(r * 0.6, -r * 0.45);
        bangs.lineTo(r * 0.35, -r * 0.15);
        bangs.lineTo(r * 0.1, -r * 0.5);
        bangs.lineTo(-r * 0.2, -r * 0.2);
        bangs.lineTo(-r * 0.45, -r * 0.55);
        bangs.close();
        shape(cv, bangs, look.hair);
        if (look.beanie) {
            Path hat;
            hat.moveTo(-r * 1.02, -r * 0.35);
            hat.cubicTo(-r * 1.0, -r * 1.45, r * 1.0, -r * 1.45, r * 1.02, -r * 0.35);
            hat.close();
            shapeGradient(cv, hat, Paint::linear({0, -r * 1.3}, look.hat.lighter(0.15f), {0, -r * 0.3}, look.hat.darker(0.1f)));
            Path band;
            // Spans from -0.55 to -0.23 of the radius and so covers the hat's lower edge at -0.35.
            band.roundRect(-r * 1.08, -r * 0.55, r * 2.16, r * 0.32, r * 0.14);
            shape(cv, band, look.hat.darker(0.18f));
            Path pom;
            pom.circle(-r * 0.1, -r * 1.18, r * 0.22);
            shape(cv, pom, look.trim);
        }
        if (look.head == CharacterLook::Head::Girl) {
            Path bow;
            // The bow's two triangles share the corner at (0.2, -0.95), which forms the knot.
            bow.polygon({{r * 0.2, -r * 0.95}, {r * 0.75, -r * 1.25}, {r * 0.65, -r * 0.7}});
            bow.polygon({{r * 0.2, -r * 0.95}, {-r * 0.3, -r * 1.3}, {-r * 0.25, -r * 0.75}});
            shape(cv, bow, look.accent);
        }
        drawFace(cv, {r * 0.18, r * 0.05}, r, true);
        break;
    }
    case CharacterLook::Head::Wolf: {
        for (int side = -1; side <= 1; side += 2) {
            Path ear;
            const double ex = side * r * 0.45 - r * 0.05;
            ear.polygon({{ex - r * 0.32, -r * 0.5}, {ex + r * 0.05, -r * 1.5}, {ex + r * 0.32, -r * 0.62}});
            shape(cv, ear, look.hair);
        }
        Path head;
        head.ellipse(0, 0, r, r * 0.9);
        shapeGradient(cv, head, Paint::radial({r * 0.2, -r * 0.4}, r * 1.5, look.hair.lighter(0.15f), look.hair.darker(0.1f)));
        Path snout;
        snout.moveTo(r * 0.2, -r * 0.05);
        snout.quadTo(r * 1.6, -r * 0.05, r * 1.65, r * 0.35);
        // Opening the mouth pulls the underside of the snout down, from 0.75 to 1.05 of the radius
        // at full opening.
        snout.quadTo(r * 1.2, r * (0.75 + pose.mouth * 0.3), r * 0.2, r * 0.6);
        snout.close();
        shape(cv, snout, look.skin);
        Path nose;
        nose.ellipse(r * 1.55, r * 0.2, r * 0.16, r * 0.12);
        shape(cv, nose, Color::hex(0x1C1530));
        // The jaw opens under the snout when singing.
        if (pose.mouth > 0.05) {
            Path m;
            m.moveTo(r * 0.35, r * 0.5);
            m.quadTo(r * 1.0, r * (0.55 + 0.5 * pose.mouth), r * 1.45, r * 0.42);
            m.quadTo(r * 1.0, r * 0.6, r * 0.35, r * 0.5);
            m.close();
            shape(cv, m, Color::hex(0x5A1E2B));
        }
        // The mouth is switched off because the snout and jaw above already show it.
        drawFace(cv, {-r * 0.05, -r * 0.25}, r * 0.85, false);
        break;
    }
    case CharacterLook::Head::Mask: {
        if (look.hood) {
            Path hood;
            hood.moveTo(-r * 1.2, r * 0.9);
            hood.cubicTo(-r * 1.5, -r * 0.8, -r * 0.4, -r * 1.9, r * 0.5, -r * 1.7);
            hood.cubicTo(r * 1.3, -r * 1.2, r * 1.4, 0, r * 1.2, r * 0.9);
            hood.close();
            shapeGradient(cv, hood, Paint::linear({0, -r * 1.7}, look.top.lighter(0.12f), {0, r}, look.top.darker(0.25f)));
            Path inner;
            // A dark oval, wider than the mask, leaves a shadow between the mask and the hood.
            inner.ellipse(r * 0.12, 0, r * 0.95, r * 1.05);
            cv.fill(inner, Paint(col(look.top.darker(0.55f))));
        }
        if (look.horns) {
            for (int side = -1; side <= 1; side += 2) {
                Path horn;
                // Horns come after the hood and before the mask. Their tips reach 2.5 radii above
                // the centre, which is 190 units for a radius of 76, so the frame needs room
                // there.
                horn.moveTo(side * r * 0.5 - r * 0.15, -r * 1.3);
                horn.quadTo(side * r * 1.3, -r * 2.0, side * r * 1.1 + r * 0.1, -r * 2.5);
                horn.quadTo(side * r * 0.9, -r * 1.7, side * r * 0.5 + r * 0.2, -r * 1.25);
                horn.close();
                shape(cv, horn, Color::hex(0x2A0A10));
            }
        }
        Path mask;
        mask.ellipse(r * 0.15, r * 0.05, r * 0.72, r * 0.85);
        shapeGradient(cv, mask, Paint::radial({r * 0.3, -r * 0.2}, r * 1.1, look.skin.lighter(0.1f), look.skin.darker(0.12f)));
        drawFace(cv, {r * 0.15, r * 0.0}, r * 0.78, true);
        break;
    }
    case CharacterLook::Head::Chibi: {
        Path head;
        head.ellipse(0, 0, r, r * 0.92);
        shapeGradient(cv, head, Paint::radial({r * 0.3, -r * 0.3}, r * 1.4, look.skin.lighter(0.1f), look.skin.darker(0.1f)));
        // The face goes before the hat: its brows, near -0.34 of the radius, end up under the
        // brim, whose lower edge comes down to about -0.23.
        drawFace(cv, {r * 0.12, r * 0.1}, r * 1.1, true);
        Path brim;
        brim.ellipse(0, -r * 0.55, r * 1.55, r * 0.32);
        shape(cv, brim, look.hat.darker(0.1f));
        Path crown;
        crown.moveTo(-r * 0.8, -r * 0.6);
        // The hair swing moves just the tip of the crown, by 20 units for a swing of 1, so the hat
        // flops while its base stays on the head.
        crown.cubicTo(-r * 0.9, -r * 1.7, r * 0.2, -r * 2.2, r * 1.1 + pose.hairSwing * 20, -r * 1.6);
        crown.quadTo(r * 0.6, -r * 1.2, r * 0.8, -r * 0.6);
        crown.close();
        shape(cv, crown, look.hat);
        Path band;
        band.roundRect(-r * 0.82, -r * 0.85, r * 1.64, r * 0.24, r * 0.1);
        shape(cv, band, look.accent);
        break;
    }
    }
    (void)o;
    cv.restore();
}

// c is the middle of the face and r its scale, which the head types choose separately from the
// head radius. Eyes come first, and withMouth false ends the drawing after them.
void FigurePainter::drawFace(Canvas& cv, Vec2 c, double r, bool withMouth) const {
    const Color eyeWhite = col(Color::hex(0xFFFFFF));
    // Kept within 0 to 1 so that the eye's height below can't become negative.
    const double blink = std::clamp(pose.blink, 0.0, 1.0);
    for (int i = 0; i < 2; ++i) {
        // 3/4 view: the far eye is smaller and nearer the middle.
        const double ex = c.x + (i == 0 ? -r * 0.22 : r * 0.32);
        const double ey = c.y - r * 0.08;
        const double ew = (i == 0 ? 0.15 : 0.19) * r, eh = 0.24 * r;
        // Squeezed eyes take priority over blinking and glowing; the continue also skips the pupil
        // and brow.
        if (pose.squeeze) {
            const double dir = i == 0 ? 1 : -1;
            cv.line({ex - ew, ey - eh * 0.5 * dir}, {ex + ew * 0.2 * dir, ey}, 5, look.ink);
            cv.line({ex + ew * 0.2 * dir, ey}, {ex - ew, ey + eh * 0.5 * dir}, 5, look.ink);
            continue;
        }
        // Nearly closed eyes become a line. At 0.85 an eye has just 15% of its height left, too
        // little to show a pupil.
        if (blink > 0.85) {
            cv.line({ex - ew, ey}, {ex + ew, ey}, 5, look.ink);
            continue;
        }
        Path eye;
        eye.ellipse(ex, ey, ew, eh * (1 - blink));
        if (look.glowEyes) {
            Path glow;
            // The halo extends past the eye and is drawn first. Glowing eyes leave the loop here,
            // without pupil, shine or brow.
            glow.ellipse(ex, ey, ew * 2.2, eh * 1.8);
            cv.fill(glow, Paint::radial({ex, ey}, eh * 1.8, look.eyes.withAlpha(0.6f), look.eyes.withAlpha(0.0f)));
            cv.fillOutlined(eye, Paint(look.eyes.lighter(0.3f)), look.ink, 3);
            continue;
        }
        cv.fillOutlined(eye, Paint(eyeWhite), look.ink, 3);
        Path pupil;
        // The pupil shifts with the gaze and flattens with the blink, in step with the eye around
        // it.
        pupil.ellipse(ex + pose.lookX * ew * 0.5, ey + pose.lookY * eh * 0.45, ew * 0.55, eh * 0.55 * (1 - blink));
        cv.fill(pupil, Paint(look.eyes));
        Path shine;
        shine.circle(ex + pose.lookX * ew * 0.5 + ew * 0.2, ey + pose.lookY * eh * 0.45 - eh * 0.2, ew * 0.18);
        cv.fill(shine, Paint(Color::hex(0xFFFFFF)));
        // Brows.
        const double by = ey - eh - r * 0.08;
        // The sign is mirrored between the eyes: positive brows lower both inner ends into a
        // frown, and negative ones raise them.
        const double tilt = pose.brows * r * 0.08 * (i == 0 ? -1 : 1);
        cv.line({ex - ew, by + tilt}, {ex + ew, by - tilt}, 4.5, look.lineArt ? Color::hex(0x000000) : look.hair.darker(0.4f));
    }
    if (!withMouth) return;
    // Mouth: a curve when closed, an open oval when singing.
    const double mx = c.x + r * 0.12, my = c.y + r * 0.42;
    if (pose.mouth > 0.08) {
        Path m;
        // Grows mainly in height: from mouth 0.08 to 1, the half-height goes from about 0.08 to
        // 0.26 of r and the half-width from about 0.16 to 0.22.
        m.ellipse(mx, my + r * 0.05 * pose.mouth, r * (0.16 + 0.06 * pose.mouth), r * (0.06 + 0.2 * pose.mouth));
        cv.fillOutlined(m, Paint(col(Color::hex(0x5A1E2B))), look.ink, 3);
        Path tongue;
        // The added 1 keeps the tongue from vanishing when the mouth is barely open.
        tongue.ellipse(mx, my + r * 0.16 * pose.mouth, r * 0.09, r * 0.05 * pose.mouth + 1);
        cv.fill(tongue, Paint(col(Color::hex(0xFF7A8A))));
    } else {
        Path m;
        const double w = r * 0.2;
        m.moveTo(mx - w, my);
        // A positive smile pulls the middle down, so the corners look raised; 0 gives a straight
        // line and a negative value a sad mouth.
        m.quadTo(mx, my + pose.smile * r * 0.16, mx + w, my);
        cv.strokeOpen(m, 4, Paint(look.ink));
    }
}

} // namespace assetgen
