#pragma once
// The game's scenario type names, in the order the completion walks them.
#include <span>
#include <string>
#include <string_view>

extern const std::span<const std::string_view> ScenarioNames;

// The first scenario name, in row order, that is at least as long as the typed
// text with its letters a-z turned to A-Z and begins with it byte for byte;
// the empty text when none does. Lower-case letters stored in a name are
// compared unchanged, so they never match. The empty text gives row 0.
std::string CompleteScenarioName(std::string typed);
