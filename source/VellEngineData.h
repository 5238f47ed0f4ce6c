#pragma once

// Gives every unset setting its default.
class VellEngineData {
public:
    static void initSave();
};
