#pragma once
// The vehicle models that can be placed: the rows of the "Vehicles" menu and
// of the vehicle search, in row order, letter case as the game spells them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

extern const std::span<const std::string_view> VehicleModelCatalogue;

// Copies of the names, in row order, that contain the query with its letters
// a-z turned to A-Z. The names themselves are compared as stored, so their
// lower-case letters never match. A name in two rows comes back twice; the
// empty query returns every row.
std::vector<std::string> SearchVehicleModels(std::string query);
