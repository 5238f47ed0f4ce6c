#include "WiggleEffect.h"

void WiggleEffect::update(double elapsed) { uTime += elapsed; }
