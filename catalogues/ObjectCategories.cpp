// The object-category lists gathered with their menu titles.
#include "catalogues/ObjectCategories.h"

namespace {

// Stores the address of each list rather than a copy of its span: the lists are only declared
// here, and an address can be a compile-time constant where their contents cannot. "Misc" means
// the nature list.
constexpr ObjectCategoryList kObjectCategoryLists[] = {
    {"Doors", &DoorModels},   {"Windows", &WindowModels},  {"Gates", &GateModels},
    {"Lamps", &LampModels},   {"Jail", &JailModels},       {"Train parts", &TrainPartModels},
    {"Signs", &SignModels},   {"Trees", &TreeModels},      {"Rocks", &RockModels},
    {"Plants", &PlantModels}, {"Misc", &NatureMiscModels}, {"Fences", &FenceModels},
    {"Chairs", &ChairModels}, {"Sofas", &SofaModels},      {"Furniture", &FurnitureModels},
    {"Beds", &BedModels},     {"Tables", &TableModels},
};

} // namespace

constinit const std::span<const ObjectCategoryList> ObjectCategoryLists = kObjectCategoryLists;
