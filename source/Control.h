#pragma once

// The nine logical controls of a player, in this order.
enum class Control { UP, LEFT, RIGHT, DOWN, RESET, ACCEPT, BACK, PAUSE, CHEAT };
