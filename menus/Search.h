#pragma once
// The catalogue search behind the Tab field: five searches, the list of the
// last search's hits and the "Results" menu built from it.
#include "ui/Menu.h"
#include "ui/MenuManager.h"

#include <string>
#include <vector>

// The names that matched the last search, in catalogue order.
extern std::vector<std::string> SearchResults;

// Display names of the effect and pickup catalogues (as last read) that
// contain the query with a-z raised to A-Z, byte for byte, in catalogue
// order. The empty query matches every entry.
std::vector<std::string> SearchEffects(std::string query);
std::vector<std::string> SearchPickups(std::string query);

// The search of an editor search type (0 objects, 1 peds, 2 vehicles,
// 3 effects, 4 pickups); any other type finds nothing.
std::vector<std::string> SearchCatalogue(int searchType, const std::string& query);

// SearchCatalogue's hits written into `out` (its old contents replaced),
// reusing the storage `out` already has, so that repeated broad searches do
// not take and give back memory for every name.
void SearchCatalogueInto(int searchType, const std::string& query, std::vector<std::string>& out);

// Sets busy until the accept control is released, runs the search of the current search type
// again into SearchResults and builds a new "Results" menu of its hits, one
// select row each. The menu is released once it has left the menu stack.
EditorUI::Menu* BuildResultsMenu(EditorUI::MenuManager& manager, const std::string& query);
