#pragma once
// Model streaming. A model the game knows loads a configurable time after
// its first request; a model it does not know (hash 0 never is one) is
// neither known nor valid, and requesting it loads nothing.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace sim {

class Streaming {
public:
    void AddKnownModel(std::uint32_t model) { known_.insert(model); }
    // A known model whose loading never finishes (a broken asset): it is
    // known and valid, requests are taken, and it never counts as loaded.
    void NeverLoad(std::uint32_t model) { neverLoads_.insert(model); }
    // Every model counts as known (for the interactive program, where the
    // catalogues name thousands of models), except hash 0 and the hashes
    // marked as no model.
    bool assumeAllKnown = false;
    // A hash the game has no model for: unknown even with assumeAllKnown.
    void NotAModel(std::uint32_t hash) { notModels_.insert(hash); }
    // Time from the first request until the model has loaded.
    std::uint32_t loadDelayMs = 0;

    bool IsKnown(std::uint32_t model) const;
    void Request(std::uint32_t model, std::uint32_t now);
    bool IsLoaded(std::uint32_t model, std::uint32_t now) const;
    int RequestCount(std::uint32_t model) const;

private:
    std::unordered_set<std::uint32_t> known_;
    std::unordered_set<std::uint32_t> neverLoads_;
    std::unordered_set<std::uint32_t> notModels_;
    struct Pending {
        std::uint32_t firstTick = 0;
        int count = 0;
    };
    std::unordered_map<std::uint32_t, Pending> requests_;
};

} // namespace sim
