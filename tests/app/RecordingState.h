/*
 * Wraps a screen class so that its create, update and destroy each write a line before the base
 * class does its work, which puts a screen's line ahead of whatever the base sets off.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FlxSubState.h"
#include "app/FlxTransitionableState.h"

// A screen that writes what happens to it into a shared journal.
template <typename Base>
class Recording : public Base {
public:
    Recording(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}

    void create() override {
        journal.push_back(name + ".create");
        Base::create();
    }
    void update(double elapsed) override {
        journal.push_back(name + ".update");
        // Runs before the base's update, so a test can act in the middle of a frame.
        if (onUpdate) onUpdate(*this);
        Base::update(elapsed);
    }
    void destroy() override {
        journal.push_back(name + ".destroy");
        Base::destroy();
    }
    std::shared_ptr<flixel::FlxState> recreate() const override {
        // "play" becomes "play+"; onUpdate is not carried over.
        return std::make_shared<Recording>(name + "+", journal);
    }

    std::string name;
    // A reference, so the journal must outlive the screen.
    std::vector<std::string>& journal;
    std::function<void(Recording&)> onUpdate;
};

using RecordingState = Recording<flixel::FlxState>;
using RecordingSubState = Recording<flixel::FlxSubState>;
using RecordingTransState = Recording<flixel::FlxTransitionableState>;
