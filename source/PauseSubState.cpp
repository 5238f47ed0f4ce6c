#include "PauseSubState.h"

#include "util/Log.h"

PauseSubState::PauseSubState(double, double) {}

void PauseSubState::create() {
    FLX_TRACE("Pausing is not built yet; the song goes on");
    close();
}
