#include "menus/Search.h"

#include "menus/SelectEntries.h"

#include "ui/MenuItems.h"

#include "catalogues/ObjectModels.h"
#include "catalogues/PedModels.h"
#include "catalogues/VehicleModels.h"
#include "editor_state/Editor.h"
#include "files/Catalogues.h"
#include "ui/InputState.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>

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

// Writes the names that contain `raised` into `out`, reusing its strings.
void KeepHits(std::span<const std::string_view> names, const std::string& raised,
              std::vector<std::string>& out) {
    std::size_t n = 0;
    for (std::string_view name : names) {
        if (name.find(raised) == std::string_view::npos)
            continue;
        if (n < out.size())
            out[n].assign(name);
        else
            out.emplace_back(name);
        ++n;
    }
    out.resize(n);
}

void KeepHits(const std::vector<std::string>& hits, std::vector<std::string>& out) {
    const std::size_t kept = std::min(hits.size(), out.size());
    for (std::size_t i = 0; i < kept; ++i)
        out[i].assign(hits[i]);
    out.resize(kept);
    out.insert(out.end(), hits.begin() + static_cast<std::ptrdiff_t>(kept), hits.end());
}

// What released result rows leave behind, kept for the next search's rows:
// their memory and their captions' storage. A broad search makes and
// releases thousands of rows, and giving all that back to the system each
// time costs more than the search. One store for the process, under a lock
// (rows are made and released on the script thread; a thread-local store
// would need a destructor at thread end, which emulated thread-locals run
// after the storage may be gone); a row released after the store has gone
// (at the end of the process) gives its memory back as any other.
template <class Row> class Leftovers {
public:
    static Leftovers* Here() {
        if (Gone())
            return nullptr;
        static Leftovers leftovers;
        return &leftovers;
    }
    ~Leftovers() {
        Gone() = true;
        for (void* memory : memory_)
            ::operator delete(memory);
    }

    void* TakeMemory() {
        {
            std::lock_guard lock(mutex_);
            if (!memory_.empty()) {
                void* memory = memory_.back();
                memory_.pop_back();
                return memory;
            }
        }
        return ::operator new(sizeof(Row));
    }
    void GiveMemory(void* memory) {
        std::lock_guard lock(mutex_);
        memory_.push_back(memory);
    }

    // A caption equal to `text`, in a kept caption's storage when one is left.
    std::string TakeCaption(const std::string& text) {
        std::string caption;
        {
            std::lock_guard lock(mutex_);
            if (captions_.empty())
                return text;
            caption = std::move(captions_.back());
            captions_.pop_back();
        }
        caption.assign(text);
        return caption;
    }
    void GiveCaption(std::string&& caption) {
        std::lock_guard lock(mutex_);
        captions_.push_back(std::move(caption));
    }

private:
    static std::atomic<bool>& Gone() {
        static std::atomic<bool> gone{false};
        return gone;
    }

    std::mutex mutex_;
    std::vector<void*> memory_;
    std::vector<std::string> captions_;
};

// A row of "Results": the catalogue row E made from what released rows left.
template <class E> class ResultRow final : public E {
public:
    explicit ResultRow(const std::string& name) : E(Caption(name)) {}
    ~ResultRow() override {
        if (Leftovers<ResultRow>* kept = Leftovers<ResultRow>::Here())
            kept->GiveCaption(std::move(this->caption));
    }

    static void* operator new(std::size_t size) {
        Leftovers<ResultRow>* kept = Leftovers<ResultRow>::Here();
        return kept != nullptr && size == sizeof(ResultRow) ? kept->TakeMemory()
                                                            : ::operator new(size);
    }
    static void operator delete(void* memory, std::size_t size) {
        Leftovers<ResultRow>* kept = Leftovers<ResultRow>::Here();
        if (kept != nullptr && size == sizeof(ResultRow))
            kept->GiveMemory(memory);
        else
            ::operator delete(memory);
    }

private:
    static std::string Caption(const std::string& name) {
        Leftovers<ResultRow>* kept = Leftovers<ResultRow>::Here();
        return kept != nullptr ? kept->TakeCaption(name) : name;
    }
};

template <class E> void AddResultRows(EditorUI::Menu& menu, const std::vector<std::string>& names) {
    menu.entries.reserve(names.size());
    for (const std::string& name : names)
        menu.AddItem(std::make_unique<ResultRow<E>>(name));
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

void SearchCatalogueInto(int searchType, const std::string& query, std::vector<std::string>& out) {
    switch (searchType) {
    case SearchTypeObjects:
        KeepHits(ObjectModelCatalogue, Raised(query), out);
        break;
    case SearchTypePeds:
        KeepHits(PedModelCatalogue, Raised(query), out);
        break;
    case SearchTypeVehicles:
        KeepHits(VehicleModelCatalogue, Raised(query), out);
        break;
    default:
        KeepHits(SearchCatalogue(searchType, query), out);
        break;
    }
}

EditorUI::Menu* BuildResultsMenu(EditorUI::MenuManager& manager, const std::string& query) {
    auto menu =
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemListTitle>("Results"));
    Editor& editor = Editor::Get();
    EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
    SearchCatalogueInto(editor.searchType, query, SearchResults);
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
