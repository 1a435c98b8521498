#pragma once
// Typed wrappers of the streaming natives: models, animation and texture
// dictionaries, scenario types.
#include "host/Vector3.h"

namespace game::streaming {

bool IsModelInCdimage(GameHash model);
bool IsModelValid(GameHash model);
// (model, 0)
void RequestModel(GameHash model);
bool HasModelLoaded(GameHash model);
bool DoesAnimDictExist(const char* dictionary);
void RequestAnimDict(const char* dictionary);
bool HasAnimDictLoaded(const char* dictionary);
// (type, 0, 0, 0)
void RequestScenarioType(GameHash type);
// (type, 1)
bool HasScenarioTypeLoaded(GameHash type);
bool HasStreamedTextureDictLoaded(const char* dictionary);
// (dictionary, 0)
void RequestStreamedTextureDict(const char* dictionary);
void SetStreamedTextureDictAsNoLongerNeeded(const char* dictionary);

} // namespace game::streaming
