#pragma once
// Every ped model the editor offers for placement: the animals, every human
// model and the few saddle, skeleton and player models, in the order the
// "Peds" menu and the ped search show them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

// 1,691 model names, ascending by their lower-cased text; the letter pair I, D
// is stored as lower-case "id" wherever it occurs.
extern const std::span<const std::string_view> PedModelCatalogue;

// The rows of PedModelCatalogue that contain the query, in row order. The query
// is upper-cased ("a" to "z" only) and compared byte for byte with the rows as
// stored, so the lower-case "id" pairs are never matched. The empty query
// returns every row.
std::vector<std::string> SearchPedModels(std::string_view query);
