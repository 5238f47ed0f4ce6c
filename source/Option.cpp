#include "Option.h"

#include <stdexcept>

namespace {
// Only reached by an entry that forgot an override: the screen never calls these otherwise.
[[noreturn]] void stub() { throw std::logic_error("stub!"); }
} // namespace

bool Option::press() { stub(); }

std::string Option::updateDisplay() { stub(); }

bool Option::left() { stub(); }

bool Option::right() { stub(); }
