#pragma once
// One line of white text at a screen position (fractions of the screen).
#include <string>

void DrawScreenText(const std::string& text, float x, float y, float scale);
