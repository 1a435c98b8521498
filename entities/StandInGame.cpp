#include "entities/StandInGame.h"

#include "host/Log.h"

#include <atomic>

namespace {
std::atomic<StandInGame*> gCurrent{nullptr};
} // namespace

StandInGame::StandInGame(std::uint64_t seed) : random_(seed), previous_(gCurrent) {
    gCurrent = this;
}

StandInGame::~StandInGame() {
    StandInGame* self = this;
    gCurrent.compare_exchange_strong(self, previous_);
}

StandInGame* StandInGame::Current() {
    return gCurrent;
}

void StandInGame::NextFrame() {
    ++frame_;
}

int StandInGame::RandomInt(int low, int high) {
    return random_.Int(low, high);
}

float StandInGame::RandomFloat(float low, float high) {
    return random_.Float(low, high);
}

void StandInGame::DecorSet(Handle handle, const std::string& name, const DecorValue& value) {
    if (!DecorExists(handle, name))
        decorTypes_[name] = value.type;
    const auto type = decorTypes_.find(name);
    if (type != decorTypes_.end() && type->second == value.type)
        decorValues_[{handle, name}] = value;
}

const StandInGame::DecorValue* StandInGame::DecorFind(Handle handle, const std::string& name,
                                                      DecorType type) const {
    const auto it = decorValues_.find({handle, name});
    return it != decorValues_.end() && it->second.type == type ? &it->second : nullptr;
}

void StandInGame::DecorSetBool(Handle handle, const std::string& name, bool value) {
    DecorValue v;
    v.type = DecorType::Bool;
    v.b = value;
    DecorSet(handle, name, v);
}

void StandInGame::DecorSetFloat(Handle handle, const std::string& name, float value) {
    DecorValue v;
    v.type = DecorType::Float;
    v.f = value;
    DecorSet(handle, name, v);
}

void StandInGame::DecorSetInt(Handle handle, const std::string& name, int value) {
    DecorValue v;
    v.type = DecorType::Int;
    v.i = value;
    DecorSet(handle, name, v);
}

bool StandInGame::DecorGetBool(Handle handle, const std::string& name) const {
    const DecorValue* v = DecorFind(handle, name, DecorType::Bool);
    return v != nullptr && v->b;
}

float StandInGame::DecorGetFloat(Handle handle, const std::string& name) const {
    const DecorValue* v = DecorFind(handle, name, DecorType::Float);
    return v != nullptr ? v->f : 0.0f;
}

int StandInGame::DecorGetInt(Handle handle, const std::string& name) const {
    const DecorValue* v = DecorFind(handle, name, DecorType::Int);
    return v != nullptr ? v->i : 0;
}

bool StandInGame::DecorExists(Handle handle, const std::string& name) const {
    return decorValues_.count({handle, name}) != 0;
}

void StandInGame::WriteLogTo(std::ostream* out) {
    std::lock_guard lock(logMutex_);
    log_ = out;
}

void StandInGame::Log(const std::string& text) {
    std::lock_guard lock(logMutex_);
    if (log_ != nullptr)
        *log_ << "[log] " << AsLogged(text) << '\n' << std::flush;
}

void StandInGame::CreatePrompt(const std::string& id) {
    std::lock_guard lock(promptsMutex_);
    ++prompts_[id];
}

bool StandInGame::PromptExists(const std::string& id) const {
    std::lock_guard lock(promptsMutex_);
    return prompts_.count(id) != 0;
}

void StandInGame::DeletePrompt(const std::string& id) {
    std::lock_guard lock(promptsMutex_);
    prompts_.erase(id);
}
