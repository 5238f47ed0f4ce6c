#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "display/FlxBasic.h"

namespace flixel {

// An ordered list of members, updated and drawn in member order. Removing without
// splicing leaves a hole (null) that the next add fills, so slots and draw order stay put.
// Walks go by index over the live list and hold each member while visiting it, so a member
// removed or destroyed during a walk is never freed under the walk.
template <typename T>
class FlxTypedGroup : public FlxBasic {
public:
    using Ptr = std::shared_ptr<T>;

    // 0 means no limit.
    explicit FlxTypedGroup(size_t maxSize = 0) : maxSize(maxSize) {}

    std::vector<Ptr> members;
    size_t maxSize = 0;

    size_t length() const { return members.size(); }

    // Adds into the first hole, else at the end; an existing member is not added twice.
    Ptr add(Ptr object) {
        if (!object) return object;
        if (std::find(members.begin(), members.end(), object) != members.end()) return object;
        for (auto& slot : members) {
            if (!slot) {
                slot = object;
                applyCameras(*object);
                return object;
            }
        }
        if (maxSize > 0 && members.size() >= maxSize) return object;
        members.push_back(object);
        applyCameras(*object);
        return object;
    }

    Ptr insert(size_t position, Ptr object) {
        if (!object) return object;
        if (std::find(members.begin(), members.end(), object) != members.end()) return object;
        if (position < members.size() && !members[position]) {
            members[position] = object;
        } else {
            members.insert(members.begin() + static_cast<std::ptrdiff_t>(std::min(position, members.size())),
                           object);
        }
        applyCameras(*object);
        return object;
    }

    // Leaves a hole unless splice is set; a non-member is ignored.
    Ptr remove(const Ptr& object, bool splice = false) {
        auto it = std::find(members.begin(), members.end(), object);
        if (!object || it == members.end()) return object;
        Ptr keep = object;
        if (splice) members.erase(it);
        else *it = nullptr;
        return keep;
    }

    bool contains(const Ptr& object) const {
        return object && std::find(members.begin(), members.end(), object) != members.end();
    }

    // Removes every member without destroying it.
    void clear() { members.clear(); }

    // The first member that is not alive and exists false, revived; else a new one from the factory.
    Ptr recycle(const std::function<Ptr()>& factory) {
        for (auto& m : members) {
            if (m && !m->exists && !m->isDestroyed()) {
                m->revive();
                return m;
            }
        }
        return add(factory());
    }

    Ptr getFirstAlive() const {
        for (auto& m : members)
            if (m && m->exists && m->alive && !m->isDestroyed()) return m;
        return nullptr;
    }

    int countLiving() const {
        int n = 0;
        for (auto& m : members)
            if (m && m->exists && m->alive && !m->isDestroyed()) ++n;
        return n;
    }

    void forEachChild(const std::function<void(FlxBasic&)>& visit) override {
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i]) visit(*members[i]);
    }

    void forEach(const std::function<void(const Ptr&)>& fn) {
        for (size_t i = 0; i < members.size(); ++i) {
            Ptr m = members[i];
            if (m && !m->isDestroyed()) fn(m);
        }
    }

    // Members that exist and are alive; a member spliced out by fn shifts the next one into
    // the visited slot, which this walk then does not visit.
    void forEachAlive(const std::function<void(const Ptr&)>& fn) {
        for (size_t i = 0; i < members.size(); ++i) {
            Ptr m = members[i];
            if (m && m->exists && m->alive && !m->isDestroyed()) fn(m);
        }
    }

    // Stable sort; cmp(a, b) returns -1, 0 or 1 as FlxSort does. Holes go last.
    void sort(const std::function<int(int, const Ptr&, const Ptr&)>& cmp, int order) {
        std::stable_sort(members.begin(), members.end(), [&](const Ptr& a, const Ptr& b) {
            if (!a || !b) return a && !b;
            return cmp(order, a, b) < 0;
        });
    }

    void update(double elapsed) override {
        for (size_t i = 0; i < members.size(); ++i) {
            Ptr m = members[i];
            if (m && m->canUpdate()) m->update(elapsed);
        }
    }

    void draw() override {
        for (size_t i = 0; i < members.size(); ++i) {
            Ptr m = members[i];
            if (m && m->canDraw()) m->draw();
        }
    }

    void kill() override {
        for (size_t i = 0; i < members.size(); ++i) {
            Ptr m = members[i];
            if (m && m->exists) m->kill();
        }
        FlxBasic::kill();
    }

    void revive() override {
        for (size_t i = 0; i < members.size(); ++i) {
            Ptr m = members[i];
            if (m && !m->exists && !m->isDestroyed()) m->revive();
        }
        FlxBasic::revive();
    }

    void destroy() override {
        // Swap out first so a member's destroy that touches the group sees it empty.
        std::vector<Ptr> old;
        old.swap(members);
        for (auto& m : old)
            if (m && !m->isDestroyed()) m->destroy();
        FlxBasic::destroy();
    }

    void setCameras(const std::vector<std::shared_ptr<FlxCamera>>& list) override {
        cameras = list;
        for (auto& m : members)
            if (m) m->setCameras(list);
    }

private:
    void applyCameras(T& object) {
        if (!cameras.empty()) object.setCameras(cameras);
    }
};

using FlxGroup = FlxTypedGroup<FlxBasic>;

} // namespace flixel
