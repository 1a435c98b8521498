#pragma once
// Small helpers shared by the people, animal and clothing catalogue tests.
#include <cstdint>
#include <cstdio>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/ClothingItem.h"

namespace people_test {

// A hash written the way an unnamed clothing item is named: upper-case
// hexadecimal, no prefix, no leading zeros.
inline std::string HexName(std::uint32_t hash) {
    char text[9];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(hash));
    return text;
}

inline bool IsHexText(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

inline std::size_t RowOf(std::span<const ClothingItem> rows, const ClothingItem* row) {
    return static_cast<std::size_t>(row - rows.data());
}

// The rows that the component menu lists, by row number.
inline std::vector<std::size_t> ListedRows(const ClothingTable& table) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        if (IsListed(table, table.Rows[i]))
            rows.push_back(i);
    }
    return rows;
}

inline std::size_t DistinctNames(std::span<const ClothingItem> rows) {
    std::set<std::string_view> names;
    for (const ClothingItem& row : rows)
        names.insert(row.Name);
    return names.size();
}

} // namespace people_test
