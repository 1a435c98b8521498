/*
 * Searches the ped catalogue for a piece of text and returns copies of the matching names.
 */
#include "catalogues/PedModels.h"

std::vector<std::string> SearchPedModels(std::string_view query) {
    std::string upper(query);
    for (char& c : upper) {
        // A plain range test, independent of the C locale.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    std::vector<std::string> hits;
    for (std::string_view row : PedModelCatalogue) {
        if (row.find(upper) != std::string_view::npos)
            hits.emplace_back(row);
    }
    return hits;
}
