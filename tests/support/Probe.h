/*
 * Offers four numeric fields by name through the engine's property interface, so a test can let
 * code drive them by string and then read the plain fields to see what was written.
 */
#pragma once

#include <string_view>

#include "display/FlxBasic.h"

// A tween target with a few numeric properties.
class Probe : public flixel::FlxBasic {
public:
    double x = 0;
    double alpha = 1;
    double angle = 0;
    double color = 0;

    bool getProperty(std::string_view name, double& out) const override {
        // An unknown name returns false and leaves out as it was.
        if (name == "x") out = x;
        else if (name == "alpha") out = alpha;
        else if (name == "angle") out = angle;
        else if (name == "color") out = color;
        else return false;
        return true;
    }
    bool setProperty(std::string_view name, double value) override {
        if (name == "x") x = value;
        else if (name == "alpha") alpha = value;
        else if (name == "angle") angle = value;
        else if (name == "color") color = value;
        else return false;
        return true;
    }
};
