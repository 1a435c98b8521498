#pragma once
// The object-category lists behind the "Place objects" category menus. Each
// list is one object model name per row, in menu order; repeated names and
// names run together stay as rows of their own.
#include <span>
#include <string_view>

// Construction: the "Doors", "Windows" and "Gates" menus, and "Jail" under "Props".
extern const std::span<const std::string_view> DoorModels;
extern const std::span<const std::string_view> WindowModels;
extern const std::span<const std::string_view> GateModels;
extern const std::span<const std::string_view> JailModels;

// Nature and fences: "Rocks", "Trees", "Plants", the nature "Misc" and "Fences".
extern const std::span<const std::string_view> RockModels;
extern const std::span<const std::string_view> TreeModels;
extern const std::span<const std::string_view> PlantModels;
extern const std::span<const std::string_view> NatureMiscModels;
extern const std::span<const std::string_view> FenceModels;

// Props: "Lamps", "Signs" and "Train parts".
extern const std::span<const std::string_view> LampModels;
extern const std::span<const std::string_view> SignModels;
extern const std::span<const std::string_view> TrainPartModels;

// Interior: "Chairs", "Sofas", "Tables", "Beds" and "Furniture".
extern const std::span<const std::string_view> ChairModels;
extern const std::span<const std::string_view> SofaModels;
extern const std::span<const std::string_view> TableModels;
extern const std::span<const std::string_view> BedModels;
extern const std::span<const std::string_view> FurnitureModels;

// One object-category list with the title of the menu built from it.
struct ObjectCategoryList {
    std::string_view Title;
    const std::span<const std::string_view>* Models;
};

// All 17 object-category lists: doors, windows, gates, lamps, jail, train
// parts, signs, trees, rocks, plants, nature misc, fences, chairs, sofas,
// furniture, beds, tables.
extern const std::span<const ObjectCategoryList> ObjectCategoryLists;
