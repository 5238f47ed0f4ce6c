#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AlphaCharacter.h"
#include "display/FlxTypedSpriteGroup.h"

// A line of text drawn with letter sprites. Laid out at once, or typed out one character
// per timer tick with the odd voice blip; as a menu item it glides toward its row.
class Alphabet : public flixel::FlxTypedSpriteGroup<flixel::FlxSprite> {
public:
    // A laid-out line may wait to build its letters until it nears a camera's view (a long
    // menu's far rows); its width and height are 0 until then.
    Alphabet(double x = 0, double y = 0, const std::string& text = "", bool bold = false, bool typed = false,
             bool lettersWhenNear = false);

    double delay = 0.05;
    bool paused = false;
    // Menu row relative to the selection: 156 lower and 20 further right per unit.
    double targetY = 0;
    bool isMenuItem = false;
    std::string text;
    std::string _finalText;
    std::string _curText;
    double widthOfWords;
    // Typed line, from 1.
    double yMulti = 1;
    std::shared_ptr<AlphaCharacter> lastSprite;
    bool xPosResetted = false;
    bool lastWasSpace = false;
    std::vector<std::string> splitWords;
    bool isBold = false;
    std::string personTalking = "gf";

    // Letters only: digits and symbols are skipped.
    void addText();
    void startTypedText();
    void doSplitWords();
    // Builds waiting letters now, as far into their animations as if built at the start.
    void buildLetters();
    bool lettersWaiting() const { return waiting; }
    void update(double elapsed) override;
    // A row wholly outside every camera's view (most rows of a long menu) skips its letters.
    void draw() override;

    // The menus' selection: each row's targetY is its index less the selected one; the selected
    // row is opaque, the others at 0.6.
    static void selectRow(flixel::FlxTypedGroup<Alphabet>& rows, int selected);

    // Where a menu item at this row settles.
    static double menuY(double targetY);
    static double menuX(double targetY);

private:
    bool inAnyView() const;
    bool boxInAnyView(double minX, double minY, double maxX, double maxY) const;
    bool nearAnyView() const;

    bool waiting = false;
    // Time the waiting letters would have animated for.
    double waitedTime = 0;
    // Where the row was made: each letter's place depends on it.
    double bornX = 0;
    double bornY = 0;

    std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
};
