#pragma once
// Script functions on the game's controls and on-screen button prompts.
// Controls are named by their game name ("INPUT_JUMP"), hashed on every call
// and read on pad 0. Prompts are found by their text id in the prompt list
// the editor keeps its own prompts in, so a script sees (and may delete) the
// editor's prompts as well as its own.
#include <string>

namespace scriptlib {

bool IsControlJustReleased(std::string control);
bool IsControlJustPressed(std::string control);
bool IsControlPressed(std::string control);
int GetControlValue(std::string control);
float GetControlNormal(std::string control);

// A new enabled, visible hold prompt (100 ms) on every call, also with an id
// that is already in use.
void CreatePromptInput(std::string control, std::string label, std::string id);
// Whether the hold of any prompt with the id has completed.
bool IsPromptCompleted(std::string id);
bool DoesPromptExist(std::string id);
// Deletes every prompt with the id, in the game and in the list.
void DeletePrompt(std::string id);
// Adds every prompt with the id to the group, in list order.
void SetPromptGroup(std::string id, int group);

} // namespace scriptlib
