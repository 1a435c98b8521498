#include "entities/StandInAnswers.h"

#include "entities/StandInGame.h"
#include "host/ScriptThread.h"

namespace standin {

int RandomIntInRange(int low, int high) {
    StandInGame* game = StandInGame::Current();
    return game != nullptr ? game->RandomInt(low, high) : low;
}

float RandomFloatInRange(float low, float high) {
    StandInGame* game = StandInGame::Current();
    return game != nullptr ? game->RandomFloat(low, high) : low;
}

void Log(const std::string& text) {
    if (StandInGame* game = StandInGame::Current())
        game->Log(text);
}

int GameTimer() {
    StandInGame* game = StandInGame::Current();
    return game != nullptr ? game->GameTimer() : StandInGame::kFirstTimer;
}

int FrameCount() {
    StandInGame* game = StandInGame::Current();
    return game != nullptr ? game->FrameCount() : 0;
}

namespace {

// Refused from another thread when the game would call itself for a prompt
// of the id.
void RequireScriptThreadForPrompt(const char* name, const std::string& id) {
    StandInGame* game = StandInGame::Current();
    if (game != nullptr && game->PromptExists(id))
        native::RequireScriptThread(name);
}

} // namespace

void CreatePromptInput(std::string /*control*/, std::string /*label*/, std::string id) {
    native::RequireScriptThread("CreatePromptInput");
    if (StandInGame* game = StandInGame::Current())
        game->CreatePrompt(id);
}

bool IsPromptCompleted(std::string id) {
    RequireScriptThreadForPrompt("IsPromptCompleted", id);
    return false;
}

bool DoesPromptExist(std::string id) {
    StandInGame* game = StandInGame::Current();
    return game != nullptr && game->PromptExists(id);
}

void DeletePrompt(std::string id) {
    RequireScriptThreadForPrompt("DeletePrompt", id);
    if (StandInGame* game = StandInGame::Current())
        game->DeletePrompt(id);
}

void SetPromptGroup(std::string id, int /*group*/) {
    RequireScriptThreadForPrompt("SetPromptGroup", id);
}

} // namespace standin
