#pragma once
// The answers of the script checker's stand-ins where a plain default is no
// value the game could give and would lead a correct script astray (a
// random number outside its range, a game timer that never moves, a value
// set on an earlier run not kept): each of the signature of the library's
// function it stands for, answered by the current StandInGame (plain
// defaults when there is none). Binders.h says how they are bound.
#include <string>

namespace standin {

int RandomIntInRange(int low, int high);
float RandomFloatInRange(float low, float high);
int GameTimer();
int FrameCount();
int Year();

// The prompts a script made. In the game, DoesPromptExist only looks
// through the list of prompts and so works from any thread; the other
// three call the game for each prompt of the id, so from another thread
// they are refused when one exists.
void CreatePromptInput(std::string control, std::string label, std::string id);
bool IsPromptCompleted(std::string id);
bool DoesPromptExist(std::string id);
void DeletePrompt(std::string id);
void SetPromptGroup(std::string id, int group);

} // namespace standin
