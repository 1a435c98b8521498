// Generated tables: two lists of game hashes with their labels.
#include "catalogues/HashTables.h"

namespace {

// Each label is the row's hash read as a signed 32-bit decimal: 0xB5FA4DC7 is 3053080007, less
// 4294967296 gives -1241887289. Rows 2 and 5 hold the same hash, so a hash alone does not identify
// a row here.
constexpr IndexedHashLabel kNumberedHashes[] = {
    {0, 0x03AC0BCD, "61606861"}, {1, 0xB5FA4DC7, "-1241887289"}, {2, 0xE9FC31A2, "-369348190"},
    {3, 0x01F19E7B, "32611963"}, {4, 0xFECAD38F, "-20262001"},   {5, 0xE9FC31A2, "-369348190"},
};
static_assert(std::size(kNumberedHashes) == 6);

// Rows 0, 10 and 20 carry words, the others the signed decimal of their hash, so a label cannot be
// parsed as a number without a check.
constexpr IndexedHashLabel kSizeScaleHashes[] = {
    {0, 0x86155956, "Smallest"},     {1, 0x97F0FD0D, "-1745814259"},
    {2, 0xEC92A64F, "-325933489"},   {3, 0xC0794E49, "-1065791927"},
    {4, 0xCDA6E8A4, "-844699484"},   {5, 0xB418B588, "-1273449080"},
    {6, 0x3743BBB0, "927185840"},    {7, 0x08EEDF07, "149872391"},
    {8, 0x17C87CBA, "399015098"},    {9, 0xD998005A, "-644349862"},
    {10, 0x68109C55, "default"},     {11, 0x3BDB43E7, "1004225511"},
    {12, 0x4C35E49C, "1278600348"},  {13, 0x1DF38818, "502499352"},
    {14, 0x833C52B8, "-2093198664"}, {15, 0x927AF135, "-1837436619"},
    {16, 0x677F9B3F, "1736416063"},  {17, 0x79A13F82, "2040610690"},
    {18, 0xBA0BC056, "-1173634986"}, {19, 0xCC4664CB, "-867801909"},
    {20, 0x74D74B1C, "Biggest"},
};
static_assert(std::size(kSizeScaleHashes) == 21);

} // namespace

const std::span<const IndexedHashLabel> NumberedHashes{kNumberedHashes};
const std::span<const IndexedHashLabel> SizeScaleHashes{kSizeScaleHashes};
