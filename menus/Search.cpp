#include "menus/Search.h"

#include "menus/SelectEntries.h"

#include "ui/MenuItems.h"

#include "catalogues/ObjectModels.h"
#include "catalogues/PedModels.h"
#include "catalogues/VehicleModels.h"
#include "editor/Editor.h"
#include "files/Catalogues.h"

#include <memory>

std::vector<std::string> SearchResults;

namespace {

std::string Raised(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

template <class Entries>
std::vector<std::string> SearchDisplayNames(const Entries& entries, std::string query) {
    const std::string raised = Raised(std::move(query));
    std::vector<std::string> hits;
    for (const auto& entry : entries)
        if (entry.DisplayName.find(raised) != std::string::npos)
            hits.push_back(entry.DisplayName);
    return hits;
}

template <class E> void AddResultRows(EditorUI::Menu& menu, const std::vector<std::string>& names) {
    menu.entries.reserve(names.size());
    for (const std::string& name : names)
        menu.AddItem(std::make_unique<E>(name));
}

} // namespace

std::vector<std::string> SearchEffects(std::string query) {
    return SearchDisplayNames(EffectCatalogue, std::move(query));
}

std::vector<std::string> SearchPickups(std::string query) {
    return SearchDisplayNames(PickupCatalogue, std::move(query));
}

std::vector<std::string> SearchCatalogue(int searchType, const std::string& query) {
    switch (searchType) {
    case SearchTypeObjects:
        return SearchObjectModels(query);
    case SearchTypePeds:
        return SearchPedModels(query);
    case SearchTypeVehicles:
        return SearchVehicleModels(query);
    case SearchTypeEffects:
        return SearchEffects(query);
    case SearchTypePickups:
        return SearchPickups(query);
    default:
        return {};
    }
}

EditorUI::Menu* BuildResultsMenu(EditorUI::MenuManager& manager, const std::string& query) {
    auto menu =
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemListTitle>("Results"));
    Editor& editor = Editor::Get();
    editor.busy = true;
    SearchResults = SearchCatalogue(editor.searchType, query);
    switch (editor.searchType) {
    case SearchTypeObjects:
        AddResultRows<MenuObjectSelect>(*menu, SearchResults);
        break;
    case SearchTypePeds:
        AddResultRows<MenuPedSelect>(*menu, SearchResults);
        break;
    case SearchTypeVehicles:
        AddResultRows<MenuVehicleSelect>(*menu, SearchResults);
        break;
    case SearchTypeEffects:
        AddResultRows<MenuEffectSelect>(*menu, SearchResults);
        break;
    case SearchTypePickups:
        AddResultRows<MenuPickupSelect>(*menu, SearchResults);
        break;
    default:
        break;
    }
    return manager.RegisterTransient(std::move(menu));
}
