// The editor's side of the element tables (files/MapEntityFields.h): every
// attribute a map keeps is saved from the placed entity's record or asked of
// the game, and every attribute read is placed into the record or applied
// with the game, so that an attribute added to the file cannot be forgotten
// by SaveMap or placing.
#include "catalogues/FaceFeatureKeys.h"
#include "files/MapEntityFields.h"
#include "formats/MapElementTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The name a row's field goes by: "Position" for Position_x, _y and _z.
std::string FieldName(const std::string& attribute) {
    const std::size_t n = attribute.size();
    if (n > 2 && attribute[n - 2] == '_' &&
        (attribute[n - 1] == 'x' || attribute[n - 1] == 'y' || attribute[n - 1] == 'z'))
        return attribute.substr(0, n - 2);
    return attribute;
}

std::set<std::string> FaceFeatures() {
    std::set<std::string> names;
    for (const FaceFeatureKey& key : FaceFeatureKeys)
        names.insert(std::string(key.Key));
    return names;
}

std::set<std::string> With(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// `notSaved`: attributes SaveMap asks of the game (or writes the same for
// every entity); `notPlaced`: attributes placing applies with the game or
// the record's constructor.
template <typename R, typename E>
void CheckCovered(const MapElementTable<R>& table, const MapEntityTable<R, E>& fields,
                  const std::set<std::string>& notSaved, const std::set<std::string>& notPlaced) {
    SCOPED_TRACE(table.element);
    std::set<std::string> saved;
    std::set<std::string> placed;
    std::set<std::string> rows;
    for (const MapAttribute<R>& row : table.rows)
        rows.insert(FieldName(row.name));
    for (const MapEntityField<R, E>& field : fields) {
        EXPECT_EQ(rows.count(field.attribute), 1u) << field.attribute << " names no row";
        EXPECT_TRUE(field.save != nullptr || field.place != nullptr) << field.attribute;
        if (field.save != nullptr) {
            EXPECT_TRUE(saved.insert(field.attribute).second) << field.attribute << " twice";
        }
        if (field.place != nullptr) {
            EXPECT_TRUE(placed.insert(field.attribute).second) << field.attribute << " twice";
        }
    }
    for (const MapAttribute<R>& row : table.rows) {
        const std::string name = FieldName(row.name);
        // Exactly one of the two: a row saved from the record and asked of
        // the game as well would be listed wrongly.
        EXPECT_NE(saved.count(name), notSaved.count(name)) << name << " saved";
        if (row.read != MapRead::NotRead)
            EXPECT_NE(placed.count(name), notPlaced.count(name)) << name << " placed";
        else
            EXPECT_EQ(placed.count(name), 0u) << name << " is placed but never read";
    }
}

TEST(MapEntityFields, EveryAttributeIsSavedFromTheRecordOrTheGameAndPlacedIntoOneOrTheOther) {
    const std::set<std::string> clock = {"Time_Hour", "Time_Minutes", "Time_Seconds"};
    CheckCovered(WorldSettingsTable(), WorldSettingsEntityFields(), clock, clock);
    CheckCovered(ObjectTable(), ObjectEntityFields(), {"Collision", "LOD"},
                 {"Position", "Rotation", "LOD", "BlipHash", "BlipType"});
    CheckCovered(PickupTable(), PickupEntityFields(), {}, {"BlipHash", "BlipType", "Position"});
    CheckCovered(LightTable(), LightEntityFields(), {},
                 {"id", "Position", "R", "G", "B", "Range", "Intensity", "Script"});
    CheckCovered(EffectTable(), EffectEntityFields(), {}, {});
    CheckCovered(VehicleTable(), VehicleEntityFields(), {}, {"Position"});
    CheckCovered(PedTable(), PedEntityFields(), FaceFeatures(),
                 With(FaceFeatures(), {"WeaponHash", "Position", "Anklecuffed"}));
    CheckCovered(DeletedObjectTable(), DeletedObjectEntityFields(), {}, {"Hash", "Position"});
}

TEST(MapEntityFields, AFieldSavedFromARecordIsPlacedBackIntoAFreshOne) {
    pPed ped;
    ped.Hash = 11;
    ped.Preset = 3;
    ped.Hat = 21;
    ped.Gloves = 29;
    ped.rotation = Vector3(1, 2, 3);
    ped.Handcuffed = true;
    ped.Weapon = 4;
    ped.Money = 250;
    ped.Gravity = false;
    ped.Scale = 1.5f;
    ped.Scenario = "WORLD_HUMAN_SMOKE";
    ped.Task = 2;
    ped.Group = 3;
    ped.hasScript = true;
    ped.scriptName = "guard.chai";
    ped.Coat = 41;
    ped.Gunbelt = 42;
    ped.Drunk = true;
    ped.DropWeaponOnDeath = true;
    MapPed saved;
    SaveEntityFields(PedEntityFields(), saved, ped);
    EXPECT_EQ(saved.outfit[SlotHat], 21);
    EXPECT_EQ(saved.outfit[SlotGloves], 29);
    EXPECT_EQ(saved.Script, "guard.chai");
    pPed placed;
    PlaceEntityFields(PedEntityFields(), placed, saved);
    MapPed again;
    SaveEntityFields(PedEntityFields(), again, placed);
    EXPECT_EQ(placed.Hat, 21);
    EXPECT_EQ(placed.Gloves, 29);
    EXPECT_EQ(placed.Money, 250);
    EXPECT_FALSE(placed.Gravity);
    EXPECT_TRUE(placed.Drunk);
    EXPECT_EQ(placed.Scenario, "WORLD_HUMAN_SMOKE");
    EXPECT_TRUE(placed.hasScript);
    EXPECT_EQ(placed.scriptName, "guard.chai");
    EXPECT_EQ(again.outfit, saved.outfit);
    EXPECT_EQ(again.Coat, 41);
    EXPECT_EQ(again.Gunbelt, 42);
    EXPECT_TRUE(again.DropWeaponOnDeath);
    EXPECT_EQ(again.Scale, 1.5f);
    EXPECT_EQ(again.Task, 2);
    EXPECT_EQ(again.Group, 3);

    // The glow is a flag in the editor and a number in the file.
    PickupObject pickup;
    pickup.Glow = false;
    MapPickup record;
    SaveEntityFields(PickupEntityFields(), record, pickup);
    EXPECT_EQ(record.Glow, 0);
    record.Glow = 7;
    PlaceEntityFields(PickupEntityFields(), pickup, record);
    EXPECT_TRUE(pickup.Glow);
}

} // namespace
