#pragma once
// The captions of the "Face Features" menu, one per face feature of the game.
#include <cstdint>
#include <span>
#include <string_view>

struct FaceFeatureLabel {
    std::uint32_t FeatureId; // the game's face-feature id
    std::string_view Caption;
};

// 40 rows, "head width" first and "horse gender" last; the ids follow the
// order of the map file's face-feature keys.
extern const std::span<const FaceFeatureLabel> FaceFeatureLabels;

// The row whose caption equals the text exactly, or nullptr.
const FaceFeatureLabel* FindFaceFeatureLabel(std::string_view caption);
