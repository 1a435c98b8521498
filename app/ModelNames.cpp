#include "app/ModelNames.h"

#include "catalogues/ObjectModels.h"
#include "catalogues/PedModels.h"
#include "catalogues/VehicleModels.h"
#include "sim/Joaat.h"

#include <string_view>
#include <unordered_map>

namespace {

using NameTable = std::unordered_map<std::uint32_t, std::string_view>;

NameTable BuildTable() {
    NameTable table;
    for (const auto& catalogue : {ObjectModelCatalogue, PedModelCatalogue, VehicleModelCatalogue}) {
        for (std::string_view name : catalogue)
            table.emplace(sim::Joaat(name), name);
    }
    return table;
}

} // namespace

std::string ModelName(std::uint32_t hash) {
    // Built on first use; the catalogues never change.
    static const NameTable table = BuildTable();
    const auto it = table.find(hash);
    return it == table.end() ? std::string() : std::string(it->second);
}
