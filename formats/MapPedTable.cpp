// The Ped element's table (formats/MapElementTables.h).
#include "catalogues/FaceFeatureKeys.h"
#include "catalogues/OutfitPresets.h"
#include "catalogues/PedTaskNames.h"
#include "catalogues/Weapons.h"
#include "formats/MapElementIO.h"
#include "formats/MapElementTables.h"
#include "formats/MapRanges.h"
#include "formats/MapTableBuilder.h"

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

// The reading order, which is not the file's.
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

// Columns as in formats/MapElementTables.cpp.
MapElementTable<MapPed> BuildPed() {
    using P = MapPed;
    Builder<P> t("Ped");
    // The handle the ped had in the game that saved it.
    t.Row("id", MapFieldOf<&P::id>(), K::Int, W::Always, Rd::NotRead, 0);
    // Read with the weapon, and only for one the weapon table has.
    t.Row(kWeaponHash, MapFieldOf<&P::WeaponHash>(), K::Hash, W::WhenPresent, Rd::WithOther, 0);
    t.Row("Hash", MapFieldOf<&P::Hash>(), K::Hash, W::Always, Rd::Required, 0).ReadStep(HashStep);
    t.Row("Preset", MapFieldOf<&P::Preset>(), K::Int, W::Always, Rd::Optional, -1)
        .Range(KnownRange(IsPresetOrNone, -1, "-1 (no preset)"))
        .ReadStep(PresetStep);
    for (std::size_t slot = 0; slot < kMapOutfitSlots; ++slot)
        t.Row(kMapOutfitSlotNames[slot], MapFieldOf<&P::outfit>(slot), K::Hash, W::Always,
              Rd::Required, -1)
            .ReadStep(OutfitStep);
    t.Vector<&P::position>("Position", Rd::Required).ReadStep(PositionStep);
    t.Vector<&P::rotation>("Rotation", Rd::Required).ReadStep(RotationStep);
    t.Row("Handcuffed", MapFieldOf<&P::Handcuffed>(), K::Bool, W::Always, Rd::Required, false)
        .ReadStep(HandcuffedStep);
    t.Row("Anklecuffed", MapFieldOf<&P::Anklecuffed>(), K::Bool, W::Always, Rd::Optional, false)
        .ReadStep(AnklecuffedStep);
    t.Row("Weapon", MapFieldOf<&P::Weapon>(), K::Int, W::Always, Rd::Optional, -1)
        .Range(KnownRange(IsWeaponOrNone, -1, "-1 (unarmed)"))
        .After(ReadWeaponHash)
        .ReadStep(WeaponStep);
    t.Row("Money", MapFieldOf<&P::Money>(), K::Int, W::Always, Rd::Required, 0).ReadStep(MoneyStep);
    t.Row("Gravity", MapFieldOf<&P::Gravity>(), K::Bool, W::Always, Rd::Optional, true)
        .ReadStep(GravityStep);
    t.Row("Scale", MapFieldOf<&P::Scale>(), K::Float, W::Always, Rd::Required, 1.0f)
        .Range(FloatRange(map_ranges::kPedScaleMin, std::numeric_limits<float>::max()))
        .ReadStep(ScaleStep);
    t.Row("Scenario", MapFieldOf<&P::Scenario>(), K::Text, W::Always, Rd::Optional, std::string())
        .ReadStep(ScenarioStep);
    t.Row("Task", MapFieldOf<&P::Task>(), K::Int, W::Always, Rd::Required, 0)
        .Range(KnownRange(IsPedTask, 0, "0 (wander)"))
        .ReadStep(TaskStep);
    t.Row("Group", MapFieldOf<&P::Group>(), K::Int, W::Always, Rd::Required, 0)
        .Range(IntRange(map_ranges::kGroupMin, map_ranges::kGroupMax))
        .ReadStep(GroupStep);
    t.Row("Script", MapFieldOf<&P::Script>(), K::Text, W::WhenPresent, Rd::IfPresent, std::string())
        .After(CheckScript<P>)
        .ReadStep(ScriptStep);
    // 0 leaves the game's value.
    for (std::size_t i = 0; i < FaceFeatureKeys.size() && i < kMapFaceFeatures; ++i)
        t.Row(std::string(FaceFeatureKeys[i].Key), MapFieldOf<&P::faceFeatures>(i), K::Float,
              W::Always, Rd::Optional, 0.0f)
            .ReadStep(FaceStep);
    // Added after the attributes maps have always had, each only when the
    // ped has it, so that the maps of peds without them stay as they were.
    t.Row("Coat", MapFieldOf<&P::Coat>(), K::Hash, W::WhenNotDefault, Rd::Optional, -1)
        .ReadStep(CoatStep);
    t.Row("Gunbelt", MapFieldOf<&P::Gunbelt>(), K::Hash, W::WhenNotDefault, Rd::Optional, -1)
        .ReadStep(GunbeltStep);
    t.Row("Drunk", MapFieldOf<&P::Drunk>(), K::Bool, W::WhenNotDefault, Rd::Optional, false)
        .ReadStep(DrunkStep);
    t.Row("DropWeaponOnDeath", MapFieldOf<&P::DropWeaponOnDeath>(), K::Bool, W::WhenNotDefault,
          Rd::Optional, false)
        .ReadStep(DropWeaponStep);
    return t.Done();
}

} // namespace

const MapElementTable<MapPed>& PedTable() {
    static const MapElementTable<MapPed> table = BuildPed();
    return table;
}
