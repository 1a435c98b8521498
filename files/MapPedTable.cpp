// The Ped element's table (files/MapElementTables.h).
#include "catalogues/FaceFeatureKeys.h"
#include "catalogues/OutfitPresets.h"
#include "catalogues/PedTaskNames.h"
#include "catalogues/Weapons.h"
#include "files/MapElementIO.h"
#include "files/MapElementTables.h"
#include "files/MapRanges.h"
#include "files/MapTableBuilder.h"

using namespace map_table;

const char* const kMapOutfitSlotNames[kMapOutfitSlots] = {
    "Hat", "Hair", "Pants", "Mask", "Badge", "Chaps", "Boots", "Shirt", "Vest", "Gloves"};

namespace {

constexpr const char* kWeaponHash = "WeaponHash";

bool IsPresetOrNone(std::int32_t number) {
    return number == -1 ||
           std::any_of(OutfitPresets.begin(), OutfitPresets.end(),
                       [&](const OutfitPreset& row) { return row.PresetNumber == number; });
}

bool IsPedTask(std::int32_t index) {
    return PedTaskName(index).has_value();
}

bool IsWeaponOrNone(std::int32_t number) {
    return number == -1 || FindWeapon(number) != nullptr;
}

// A ped's weapon brings the game's hash of it, written with the weapon
// table's number; a file without one leaves the hash to the weapon table.
void ReadWeaponHash(MapPed& p, MapAttributeReader& in, bool) {
    if (p.Weapon == -1)
        return;
    if (in.Has(kWeaponHash))
        ReadMapRow(*PedTable().Find(kWeaponHash), p, in);
    else
        in.Report("without WeaponHash, using the weapon's own");
}

// Steps of the reading order.
enum Step {
    HashStep = 1,
    PositionStep,
    RotationStep,
    ScaleStep,
    PresetStep,
    OutfitStep,
    CoatStep,
    GunbeltStep,
    HandcuffedStep,
    AnklecuffedStep,
    ScenarioStep,
    TaskStep,
    GroupStep,
    MoneyStep,
    GravityStep,
    DrunkStep,
    DropWeaponStep,
    WeaponStep,
    ScriptStep,
    FaceStep,
};

MapElementTable<MapPed> BuildPed() {
    Builder<MapPed> t("Ped");
    // The handle the ped had in the game that saved it.
    t.Row("id", MapFieldOf<&MapPed::id>(), K::Int, Rd::NotRead, std::int32_t{0});
    // Read with the weapon, and only for one the weapon table has.
    t.Row(kWeaponHash, MapFieldOf<&MapPed::WeaponHash>(), K::Hash, Rd::WithOther, std::int32_t{0})
        .written = W::WhenPresent;
    t.Row("Hash", MapFieldOf<&MapPed::Hash>(), K::Hash, Rd::Required, std::int32_t{0}, HashStep);
    t.Row("Preset", MapFieldOf<&MapPed::Preset>(), K::Int, Rd::Optional, std::int32_t{-1},
          PresetStep)
        .range = KnownRange(IsPresetOrNone, -1, "-1 (no preset)");
    for (std::size_t slot = 0; slot < kMapOutfitSlots; ++slot)
        t.Row(kMapOutfitSlotNames[slot], MapFieldOf<&MapPed::outfit>(slot), K::Hash, Rd::Required,
              std::int32_t{-1}, OutfitStep);
    t.Vector<&MapPed::position>("Position", Rd::Required, PositionStep);
    t.Vector<&MapPed::rotation>("Rotation", Rd::Required, RotationStep);
    t.Row("Handcuffed", MapFieldOf<&MapPed::Handcuffed>(), K::Bool, Rd::Required, false,
          HandcuffedStep);
    t.Row("Anklecuffed", MapFieldOf<&MapPed::Anklecuffed>(), K::Bool, Rd::Optional, false,
          AnklecuffedStep);
    MapAttribute<MapPed>& weapon = t.Row("Weapon", MapFieldOf<&MapPed::Weapon>(), K::Int,
                                         Rd::Optional, std::int32_t{-1}, WeaponStep);
    weapon.range = KnownRange(IsWeaponOrNone, -1, "-1 (unarmed)");
    weapon.after = ReadWeaponHash;
    t.Row("Money", MapFieldOf<&MapPed::Money>(), K::Int, Rd::Required, std::int32_t{0}, MoneyStep);
    t.Row("Gravity", MapFieldOf<&MapPed::Gravity>(), K::Bool, Rd::Optional, true, GravityStep);
    t.Row("Scale", MapFieldOf<&MapPed::Scale>(), K::Float, Rd::Required, 1.0f, ScaleStep).range =
        FloatRange(map_ranges::kPedScaleMin, std::numeric_limits<float>::max());
    t.Row("Scenario", MapFieldOf<&MapPed::Scenario>(), K::Text, Rd::Optional, std::string(),
          ScenarioStep);
    t.Row("Task", MapFieldOf<&MapPed::Task>(), K::Int, Rd::Required, std::int32_t{0}, TaskStep)
        .range = KnownRange(IsPedTask, 0, "0 (wander)");
    t.Row("Group", MapFieldOf<&MapPed::Group>(), K::Int, Rd::Required, std::int32_t{0}, GroupStep)
        .range = IntRange(map_ranges::kGroupMin, map_ranges::kGroupMax);
    MapAttribute<MapPed>& script = t.Row("Script", MapFieldOf<&MapPed::Script>(), K::Text,
                                         Rd::IfPresent, std::string(), ScriptStep);
    script.written = W::WhenPresent;
    script.after = CheckScript<MapPed>;
    // 0 leaves the game's value.
    for (std::size_t i = 0; i < FaceFeatureKeys.size() && i < kMapFaceFeatures; ++i)
        t.Row(std::string(FaceFeatureKeys[i].Key), MapFieldOf<&MapPed::faceFeatures>(i), K::Float,
              Rd::Optional, 0.0f, FaceStep);
    // Added after the attributes maps have always had, each only when the
    // ped has it, so that the maps of peds without them stay as they were.
    t.Row("Coat", MapFieldOf<&MapPed::Coat>(), K::Hash, Rd::Optional, std::int32_t{-1}, CoatStep)
        .written = W::WhenNotDefault;
    t.Row("Gunbelt", MapFieldOf<&MapPed::Gunbelt>(), K::Hash, Rd::Optional, std::int32_t{-1},
          GunbeltStep)
        .written = W::WhenNotDefault;
    t.Row("Drunk", MapFieldOf<&MapPed::Drunk>(), K::Bool, Rd::Optional, false, DrunkStep).written =
        W::WhenNotDefault;
    t.Row("DropWeaponOnDeath", MapFieldOf<&MapPed::DropWeaponOnDeath>(), K::Bool, Rd::Optional,
          false, DropWeaponStep)
        .written = W::WhenNotDefault;
    return t.Done();
}

} // namespace

const MapElementTable<MapPed>& PedTable() {
    static const MapElementTable<MapPed> table = BuildPed();
    return table;
}
