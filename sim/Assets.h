#pragma once
// Streamed resources other than models: animation dictionaries, scenario
// types and texture dictionaries (and those released). A known one loads `loadDelayMs` after its
// first request; an unknown one never loads.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sim {

class AssetKind {
public:
    void AddKnown(const std::string& name) { known_.insert(name); }
    bool IsKnown(const std::string& name) const { return assumeAllKnown || known_.count(name) > 0; }
    void Request(const std::string& name, std::uint32_t now) {
        auto [it, fresh] = requests_.try_emplace(name, now);
        (void)it;
        (void)fresh;
        ++requestCount_[name];
    }
    bool IsLoaded(const std::string& name, std::uint32_t now) const {
        auto it = requests_.find(name);
        return !neverLoads && IsKnown(name) && it != requests_.end() &&
               now - it->second >= loadDelayMs;
    }
    int RequestCount(const std::string& name) const {
        auto it = requestCount_.find(name);
        return it == requestCount_.end() ? 0 : it->second;
    }
    std::uint32_t loadDelayMs = 0;
    // Every name counts as known (scenario types of the simulated game).
    bool assumeAllKnown = false;
    // A known asset that never finishes loading.
    bool neverLoads = false;

private:
    std::set<std::string> known_;
    std::map<std::string, std::uint32_t> requests_;
    std::map<std::string, int> requestCount_;
};

inline AssetKind AllKnownAssets() {
    AssetKind kind;
    kind.assumeAllKnown = true;
    return kind;
}

struct Assets {
    AssetKind animDicts;
    AssetKind scenarioTypes = AllKnownAssets(); // by the hash, written in decimal
    AssetKind textureDicts;
    // Texture dictionaries released, in order.
    std::vector<std::string> releasedTextures;
};

} // namespace sim
