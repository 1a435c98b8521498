#pragma once
// Two small tables of game hashes with labels; kept with the catalogues,
// read by no menu.
#include <cstdint>
#include <span>
#include <string_view>

struct IndexedHashLabel {
    std::int32_t Index; // equal to the row
    std::uint32_t Hash;
    std::string_view Label;
};

extern const std::span<const IndexedHashLabel> NumberedHashes;  // 6 rows
extern const std::span<const IndexedHashLabel> SizeScaleHashes; // 21 rows, "Smallest" to "Biggest"
