#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "display/FlxSprite.h"
#include "display/FlxTypedGroup.h"

namespace flixel {

// A group of sprites that is itself a sprite: members are placed relative to the group.
// Adding offsets a member by the group's position; moving the group moves its members;
// the group's alpha scales theirs and its colour, scroll factor and cameras become theirs.
//
// Move and tint through setX / setY / setPosition / setAlpha / setColor, which pass the
// change on at once. The inherited fields (x, y, alpha, color, scrollFactor) may also be
// written directly (tweens, motion, screenCenter): such a change reaches the members at the
// group's next update or draw, or at once through sync(). width and height are the members'
// bounding box, refreshed at the same moments.
template <typename T = FlxSprite>
class FlxTypedSpriteGroup : public FlxSprite {
    static_assert(std::is_base_of_v<FlxSprite, T>, "sprite groups hold sprites");

public:
    using Ptr = std::shared_ptr<T>;

    // 0 means no limit.
    explicit FlxTypedSpriteGroup(double x = 0, double y = 0, size_t maxSize = 0)
        : FlxSprite(x, y), group(maxSize), lastX(x), lastY(y) {}

    FlxTypedGroup<T> group;
    std::vector<Ptr>& members = group.members;

    size_t length() const { return group.length(); }

    // Adds into the first hole, else at the end, placing the member relative to the group.
    Ptr add(Ptr sprite) {
        if (!sprite || group.contains(sprite)) return sprite;
        sync();
        group.add(sprite);
        // A full group (maxSize) takes nothing.
        if (!group.contains(sprite)) return sprite;
        adopt(*sprite);
        refreshBounds();
        return sprite;
    }

    Ptr insert(size_t position, Ptr sprite) {
        if (!sprite || group.contains(sprite)) return sprite;
        sync();
        group.insert(position, sprite);
        adopt(*sprite);
        refreshBounds();
        return sprite;
    }

    // Gives the member back its own coordinates; a non-member is ignored. Leaves a hole
    // unless splice is set.
    Ptr remove(const Ptr& sprite, bool splice = false) {
        if (!group.contains(sprite)) return sprite;
        sync();
        sprite->x -= x;
        sprite->y -= y;
        sprite->cameras.clear();
        group.remove(sprite, splice);
        refreshBounds();
        return sprite;
    }

    void clear() {
        group.clear();
        refreshBounds();
    }

    bool contains(const Ptr& sprite) const { return group.contains(sprite); }
    Ptr getFirstAlive() const { return group.getFirstAlive(); }
    int countLiving() const { return group.countLiving(); }
    void forEach(const std::function<void(const Ptr&)>& fn) { group.forEach(fn); }
    void forEachChild(const std::function<void(FlxBasic&)>& visit) override { group.forEachChild(visit); }
    void forEachAlive(const std::function<void(const Ptr&)>& fn) { group.forEachAlive(fn); }
    void sort(const std::function<int(int, const Ptr&, const Ptr&)>& cmp, int order) { group.sort(cmp, order); }

    // --- changes passed on at once ---
    void setX(double value) {
        x = value;
        sync();
    }
    void setY(double value) {
        y = value;
        sync();
    }
    void setPosition(double px = 0, double py = 0) override {
        x = px;
        y = py;
        sync();
    }
    void setAlpha(double value) {
        alpha = value;
        sync();
    }
    void setColor(FlxColor value) {
        color = value;
        sync();
    }

    // Brings the members up to date with direct writes to the group's fields.
    void sync() {
        const double dx = x - lastX, dy = y - lastY;
        const double newAlpha = alpha;
        const bool alphaChanged = newAlpha != lastAlpha;
        const bool colorChanged = color.value != lastColor.value;
        const bool scrollChanged = !(scrollFactor == lastScrollFactor);
        if (dx != 0 || dy != 0 || alphaChanged || colorChanged || scrollChanged) {
            // A group faded to 0 cannot scale back up from 0: its members take the new alpha.
            const double factor = lastAlpha > 0 ? newAlpha / lastAlpha : 0;
            for (auto& m : members) {
                if (!m) continue;
                m->x += dx;
                m->y += dy;
                if (alphaChanged) m->alpha = lastAlpha > 0 ? m->alpha * factor : newAlpha;
                if (colorChanged) m->color = color;
                if (scrollChanged) m->scrollFactor = scrollFactor;
            }
            lastX = x;
            lastY = y;
            lastAlpha = newAlpha;
            lastColor = color;
            lastScrollFactor = scrollFactor;
        }
        refreshBounds();
    }

    void update(double elapsed) override {
        sync();
        group.update(elapsed);
        FlxObject::update(elapsed);
        sync();
    }

    void draw() override {
        if (!canDraw()) return;
        sync();
        group.draw();
    }

    void kill() override {
        group.kill();
        FlxBasic::kill();
    }

    void revive() override {
        group.revive();
        FlxBasic::revive();
    }

    void destroy() override {
        group.destroy();
        FlxSprite::destroy();
    }

    void setCameras(const std::vector<std::shared_ptr<FlxCamera>>& list) override {
        cameras = list;
        group.setCameras(list);
    }

    bool setProperty(std::string_view name, double value) override {
        if (!FlxSprite::setProperty(name, value)) return false;
        sync();
        return true;
    }

protected:
    // The members' bounding box becomes the group's size; a group with a size of its own
    // (a widget) says so here.
    virtual void refreshBounds() {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool any = false;
        for (auto& m : members) {
            if (!m || m->isDestroyed()) continue;
            if (!any) {
                minX = m->x;
                minY = m->y;
                maxX = m->x + m->width;
                maxY = m->y + m->height;
                any = true;
                continue;
            }
            minX = std::min(minX, m->x);
            minY = std::min(minY, m->y);
            maxX = std::max(maxX, m->x + m->width);
            maxY = std::max(maxY, m->y + m->height);
        }
        width = any ? maxX - minX : 0;
        height = any ? maxY - minY : 0;
    }

private:
    void adopt(T& sprite) {
        sprite.x += x;
        sprite.y += y;
        sprite.alpha *= static_cast<double>(alpha);
        sprite.scrollFactor = scrollFactor;
        if (!cameras.empty()) sprite.setCameras(cameras);
    }

    double lastX = 0;
    double lastY = 0;
    double lastAlpha = 1;
    FlxColor lastColor = FlxColor::WHITE;
    FlxPoint lastScrollFactor{1, 1};
};

} // namespace flixel
