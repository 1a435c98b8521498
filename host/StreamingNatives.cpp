/*
 * Asks the game to load assets and reports whether they have arrived. Loading is asynchronous:
 * check that the asset exists where there is a check for it, request it, then poll the matching
 * Has...Loaded function over later frames before using it. Nothing here waits or tracks requests.
 */
#include "host/StreamingNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::streaming {

bool IsModelInCdimage(GameHash model) {
    return Invoke<bool>(0xD6F3B6D7716CFF8E, model);
}

bool IsModelValid(GameHash model) {
    return Invoke<bool>(0x392C8D8E07B70EFC, model);
}

void RequestModel(GameHash model) {
    Invoke(0xFA28FE3A6246FC30, model, 0);
}

bool HasModelLoaded(GameHash model) {
    return Invoke<bool>(0x1283B8B89DD5D1B6, model);
}

bool DoesAnimDictExist(const char* dictionary) {
    return Invoke<bool>(0x537F44CB0D7F150D, dictionary);
}

void RequestAnimDict(const char* dictionary) {
    Invoke(0xA862A2AD321F94B4, dictionary);
}

bool HasAnimDictLoaded(const char* dictionary) {
    return Invoke<bool>(0x27FF6FE8009B40CA, dictionary);
}

void RequestScenarioType(GameHash type) {
    Invoke(0x19A6BE7D9C6884D3, type, 0, 0, 0);
}

bool HasScenarioTypeLoaded(GameHash type) {
    return Invoke<bool>(0x9427C94D2E4094A4, type, 1);
}

bool HasStreamedTextureDictLoaded(const char* dictionary) {
    return Invoke<bool>(0x54D6900929CCF162, dictionary);
}

void RequestStreamedTextureDict(const char* dictionary) {
    Invoke(0xC1BA29DF5631B0F8, dictionary, 0);
}

// Balances RequestStreamedTextureDict once the textures are no longer drawn; the game may then
// unload the dictionary, so request it again before the next use.
void SetStreamedTextureDictAsNoLongerNeeded(const char* dictionary) {
    Invoke(0x4ACA10A91F66F1E2, dictionary);
}

} // namespace game::streaming
