#pragma once
// The face features that map files keep per ped: the game's feature id and
// the name of the float attribute that holds it, in the order they are
// written and read.
#include <cstdint>
#include <span>
#include <string_view>

struct FaceFeatureKey {
    std::uint32_t Id;     // the id the face-feature natives take
    std::string_view Key; // the attribute name in the map file
};

extern const std::span<const FaceFeatureKey> FaceFeatureKeys;
