#pragma once
// The answers of the script checker's stand-ins where a plain default is no
// value the game could give and would lead a correct script astray (a
// random number outside its range, a game timer that never moves, a value
// set on an earlier run not kept): each of the signature of the library's
// function it stands for, answered by the current StandInGame (plain
// defaults when there is none). Binders.h says how they are bound.
#include "host/Vector3.h"

#include <string>

class pObject;

namespace standin {

int RandomIntInRange(int low, int high);
float RandomFloatInRange(float low, float high);
int GameTimer();
int FrameCount();
// The script's log line, written where the current game writes its log
// (StandInGame::WriteLogTo), from any thread.
void Log(const std::string& text);

// What a script sets of the world, read back by its getter as the game
// reads it (StandInWorld.h); without a current game, the values a game
// starts with, and a setter does nothing.
void SetTime(int hour, int minute, int second);
int TimeHour();
int TimeMinute();
int TimeSecond();
void SetDate(int year, int month, int day);
int Year();
void SetMissionFlag(bool value);
bool MissionFlag();
void SetWindSpeed(float speed);
float WindSpeed();
// The balance stays within an int; a decrease the balance does not cover
// takes nothing and gives false.
bool AddCash(int amount);
bool DecreaseCash(int amount);
int MoneyBalance();
void TeleportPlayer(float x, float y, float z);
Vector3 PlayerPosition();
void ObjectSetPosition(pObject& object, Vector3 position);
Vector3 ObjectGetPosition(pObject& object);
void SetEntityAlpha(Handle entity, int alpha);
int EntityAlpha(Handle entity);
void SetPedFlag(Handle ped, int flag, bool value);
bool PedFlag(Handle ped, int flag);
// Every handle a script holds is an entity here: a hint at it starts.
void SetCamHint(int entity, int value);
void StopCamHint();
bool HintActive();
// A timed effect runs out on the game timer, as the game's does.
void PlayAnimPostFX(std::string effect);
void PlayAnimPostFXTimed(std::string effect, int duration);
bool AnimPostFxRunning(std::string effect);
void StopAnimPostFx(std::string effect);
void StopAllAnimPostFX();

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
