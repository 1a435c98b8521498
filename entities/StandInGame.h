#pragma once
// The game the script checker's stand-ins answer from (Binders.h), so that a
// script runs there as it runs in the game frame after frame: the values a
// script keeps on its entity (decorators, kept as the game keeps them), what
// it sets of the world (StandInWorld.h), the prompts it made, a random
// sequence from a seed, and a clock that moves on one frame a run. The checker makes one per
// checked file and makes it the current one; without a current one the stand-ins give plain
// defaults.
//
// Everything but the prompts and the log is used on the script thread only: a stand-in
// called from another thread is refused before it gets here, as the game
// refuses it. The game looks through its prompts and writes its log from
// any thread.
#include "entities/StandInWorld.h"
#include "host/Vector3.h"
#include "platform/RandomSequence.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>

class StandInGame {
public:
    // A frame of the simulated game, and the game timer at the first run.
    static constexpr int kFrameMs = 16;
    static constexpr int kFirstTimer = 60000;
    static constexpr std::uint64_t kDefaultSeed = 1;

    explicit StandInGame(std::uint64_t seed = kDefaultSeed);
    ~StandInGame();
    StandInGame(const StandInGame&) = delete;
    StandInGame& operator=(const StandInGame&) = delete;

    // The one the stand-ins answer from (the last made that still lives), or
    // null.
    static StandInGame* Current();

    // The next run is the next frame: the timer and the frame count move on.
    void NextFrame();
    int GameTimer() const { return kFirstTimer + frame_ * kFrameMs; }
    int FrameCount() const { return frame_; }

    // As the game's random natives: an int from low up to high, high left
    // out (low when high is not above it); a float from low to high.
    int RandomInt(int low, int high);
    float RandomFloat(float low, float high);

    // Decorators: a name is registered with a type (bool 2, float 1, int 3)
    // by a setter when the handle does not carry it yet; a value is set only
    // under a name registered with its type, and read only as that type.
    enum class DecorType { Float = 1, Bool = 2, Int = 3 };
    void DecorSetBool(Handle handle, const std::string& name, bool value);
    void DecorSetFloat(Handle handle, const std::string& name, float value);
    void DecorSetInt(Handle handle, const std::string& name, int value);
    bool DecorGetBool(Handle handle, const std::string& name) const;
    float DecorGetFloat(Handle handle, const std::string& name) const;
    int DecorGetInt(Handle handle, const std::string& name) const;
    bool DecorExists(Handle handle, const std::string& name) const;

    // What a script set of the world.
    StandInWorld& World() { return world_; }

    // The script's own log lines (Log), from any thread: written to `out`
    // as "[log] TEXT", control characters as the log shows them; `out`
    // (not owned) must outlive the game. Null, the default: written nowhere.
    void WriteLogTo(std::ostream* out);
    void Log(const std::string& text);

    // Prompts by their id: made, looked for and deleted (none is ever held
    // to completion).
    void CreatePrompt(const std::string& id);
    bool PromptExists(const std::string& id) const;
    void DeletePrompt(const std::string& id);

private:
    struct DecorValue {
        DecorType type = DecorType::Int;
        int i = 0;
        float f = 0.0f;
        bool b = false;
    };
    void DecorSet(Handle handle, const std::string& name, const DecorValue& value);
    const DecorValue* DecorFind(Handle handle, const std::string& name, DecorType type) const;
    platform::RandomSequence random_;
    int frame_ = 0;
    std::map<std::string, DecorType> decorTypes_;
    std::map<std::pair<Handle, std::string>, DecorValue> decorValues_;
    StandInWorld world_;
    std::mutex logMutex_;
    std::ostream* log_ = nullptr;
    mutable std::mutex promptsMutex_;
    std::map<std::string, int> prompts_;
    StandInGame* previous_;
};
