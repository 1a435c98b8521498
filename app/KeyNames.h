#pragma once
// Names of keys for input files: "F5", "TAB", "RETURN", "A", "7", "NUM0",
// "DELETE", "0x74", ... (case-blind), and of the mouse: "MOUSE_LEFT",
// "MOUSE_RIGHT", "WHEEL_UP", "WHEEL_DOWN", "MOUSE_MOVE_LEFT" (RIGHT, UP,
// DOWN), numbered as sim::MouseInput. Returns -1 for a name it does not know.
#include <string>

int KeyFromName(const std::string& name);
