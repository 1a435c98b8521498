#pragma once
// The built-in table of object model names that the object search and the two
// "Misc" lists of placeable objects walk, and the object search itself.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Number of rows of ObjectModelCatalogue, fixed together with the table.
inline constexpr std::size_t ObjectModelCount = 13476;

// The object model names, rows 0 to ObjectModelCount - 1, in their fixed order.
// Every name is distinct, upper case and never changes while the library is loaded.
extern const std::span<const std::string_view> ObjectModelCatalogue;

// Copies of the catalogue names that contain the query, in table order. The
// query's letters "a" to "z" are raised to upper case (nothing else is changed),
// then each name is tested for the raised query as one contiguous run of bytes,
// case-sensitive. An empty query matches every name.
std::vector<std::string> SearchObjectModels(std::string query);
