#pragma once
// What the checker's game keeps of the world a script sets, as the
// simulated game keeps it, so that a getter gives what its setter set:
// the clock and the date, the mission flag, the wind, the player's money
// and position, the gameplay camera's hint, the screen effects running,
// the object's position, and by handle an entity's alpha and a ped's flags. The values at first are
// the simulated game's.
#include "host/Vector3.h"

#include <map>
#include <string>
#include <utility>

struct StandInWorld {
    // SetTime, GetTimeHour/Minute/Second.
    int hour = 12;
    int minute = 0;
    int second = 0;
    // SetDate(year, month, day) (its first value the year), GetYear.
    int year = 1899;
    int month = 1;
    int day = 1;
    // SetMissionFlag, GetMissionFlag.
    bool missionFlag = false;
    // SetWindSpeed, GetWindSpeed.
    float windSpeed = 0.0f;
    // AddCash, DecreaseCash, GetPlayerMoneyBalance: cents, within an int.
    int money = 0;
    // TeleportPlayer, GetPlayerPosition.
    Vector3 playerPosition;
    // Object.SetPosition, Object.GetPosition (by the object's handle: a
    // handle a script gives SetPositionForEntity may be the player's, which
    // the stand-ins give as 0 too).
    std::map<Handle, Vector3> positions;
    // SetCamHint, StopCamHint, IsHintActive.
    bool hintActive = false;
    // PlayAnimPostFX(Timed), StopAnimPostFx, StopAllAnimPostFX,
    // IsAnimpostFxRunning: by name, the game timer it started at and how
    // long it runs (0: until stopped).
    struct PostEffect {
        int start = 0;
        int durationMs = 0;
    };
    std::map<std::string, PostEffect> postEffects;
    // SetEntityAlpha, GetEntityAlpha (255 unless set).
    std::map<Handle, int> alphas;
    // SetPedFlag, GetPedFlag (false unless set).
    std::map<std::pair<Handle, int>, bool> pedFlags;
};
