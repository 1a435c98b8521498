// A seeded random player of the editor in the simulated game: it opens and
// closes the editor, presses keys and game controls, starts and finishes
// placements, deletes, copies, attaches scripts (good, failing, throwing,
// never ending),
// saves, unloads and loads maps. The same seed plays the same game, except
// for the moment the keys of the second thread arrive.
#pragma once

#include "sim/Host.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace soak {

struct PlayerOptions {
    std::uint64_t seed = 1;
    // Keys also come from a second thread while frames run.
    bool keyThread = true;
};

// A saved map and the text it was saved with.
struct SavedMap {
    std::string name;
    std::string text;
};

class Player {
public:
    Player(sim::Host& host, PlayerOptions options);
    ~Player();

    // One random action and the frames after it; returns its name.
    std::string Step();

    const std::vector<SavedMap>& saved() const { return saved_; }
    // Problems found on the way (a saved map that loaded back different).
    const std::vector<std::string>& problems() const { return problems_; }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    bool Chance(int percent) { return Pick(100) < percent; }
    void Frames(int count);
    int RandomKey();

    std::string TapKeys();
    std::string TypeText();
    std::string PressControl();
    std::string ToggleEditor();
    std::string StartPlacement();
    std::string FinishPlacement();
    std::string DeleteSomething();
    std::string AttachScript();
    std::string SaveMapNow();
    std::string LoadSavedMap();
    std::string UnloadMapNow();

    sim::Host& host_;
    PlayerOptions options_;
    std::mt19937_64 rng_;
    std::vector<SavedMap> saved_;
    std::vector<std::string> problems_;
    int saves_ = 0;
};

// Sends keys from a thread of its own while the player runs frames.
class KeyThread {
public:
    KeyThread(sim::Host& host, std::vector<int> keys);
    ~KeyThread();

private:
    std::thread thread_;
};

} // namespace soak
