// The vehicle search over the vehicle model table.
#include "catalogues/VehicleModels.h"

// The query is taken by value, so raising its letters leaves the caller's text alone.
std::vector<std::string> SearchVehicleModels(std::string query) {
    for (char& c : query) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    std::vector<std::string> hits;
    for (std::string_view name : VehicleModelCatalogue) {
        // An empty query is found at position 0, not npos.
        if (name.find(query) != std::string_view::npos)
            hits.emplace_back(name);
    }
    return hits;
}
