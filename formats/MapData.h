#pragma once
// What a map file holds, element by element, as plain values: the writer
// turns these records into the document and the reader turns the document
// back into them. Nothing here touches the game; SaveMap fills the records
// from the placed-entity lists and LoadMap creates the entities from them.
// Fields a file may leave out start at the value the reader gives them then.
// Each field's attribute, default and range are in the element's table
// (formats/MapElementTables.h).
#include "host/Vector3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game clock as a map keeps it.
struct MapClock {
    std::int32_t hour = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
};

struct MapWorldSettings {
    bool DisablePeds = false;
    bool Guarmahorizon = false;
    std::int32_t SnowCoverage = 0;
    bool NoTrains = false;
    std::int32_t Weather = -1;
    // Nothing when the file lacks one of the three time attributes: the
    // clock is then left as the game has it.
    std::optional<MapClock> clock = MapClock{};
    bool Time_Freezed = false;
    // Player and group 1..6, group 1 and 2..6, ..., group 5 and 6.
    std::array<std::int32_t, 21> relations{};
};

struct MapSpawnpoint {
    bool Set = true;
    Vector3 position;
};

struct MapObject {
    GameHash Hash = 0;
    Vector3 position;
    Vector3 rotation;
    std::int32_t TextureVariation = 0;
    bool Dynamic = true;
    // Nothing when the file has no LOD: the object keeps the game's own
    // distance, unless it has a Script attribute (then 100, as maps always
    // had it).
    std::optional<std::int32_t> LOD;
    GameHash BlipHash = 0;
    std::int32_t BlipType = 0;
    // Present (even empty) when the element carries a Script attribute.
    std::optional<std::string> Script;
    // The record's frozen flag; written only when set.
    bool Frozen = false;
};

struct MapPickup {
    GameHash PickupHash = 0;
    GameHash ModelHash = 0;
    std::int32_t Glow = 1;
    std::int32_t Time = 0;
    GameHash BlipHash = 0;
    std::int32_t BlipType = 0;
    Vector3 position;
    Vector3 rotation;
};

struct MapLight {
    std::int32_t id = 0;
    Vector3 position;
    std::int32_t R = 255;
    std::int32_t G = 255;
    std::int32_t B = 255;
    float Range = 10.0f;
    float Intensity = 100.0f;
    // The attached script's file name; written only for a light that has one.
    std::optional<std::string> Script;
};

struct MapEffect {
    std::int32_t id = 0;
    Vector3 position;
    std::string Asset;
    std::string Effect;
    float Scale = 1.0f;
    Vector3 offset;
    Vector3 rotation;
};

struct MapVehicle {
    std::int32_t id = 0;
    GameHash Hash = 0;
    Vector3 position;
    Vector3 rotation;
};

// The outfit slots a map keeps, in the order the Ped element writes them.
enum MapOutfitSlot : int {
    SlotHat,
    SlotHair,
    SlotPants,
    SlotMask,
    SlotBadge,
    SlotChaps,
    SlotBoots,
    SlotShirt,
    SlotVest,
    SlotGloves,
    kMapOutfitSlots
};
extern const char* const kMapOutfitSlotNames[kMapOutfitSlots];
// The 21 relation attributes of WorldSettings, in the record's order.
const char* const* MapRelationAttributeNames();

constexpr std::size_t kMapFaceFeatures = 40;

struct MapPed {
    std::int32_t id = 0;
    // Written only for a weapon number that names a row of the weapon
    // table; nothing when the file carries none.
    std::optional<GameHash> WeaponHash;
    GameHash Hash = 0;
    std::int32_t Preset = -1;
    std::array<GameHash, kMapOutfitSlots> outfit = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    Vector3 position;
    Vector3 rotation;
    bool Handcuffed = false;
    bool Anklecuffed = false;
    std::int32_t Weapon = -1;
    std::int32_t Money = 0;
    bool Gravity = true;
    float Scale = 1.0f;
    std::string Scenario;
    std::int32_t Task = 0;
    std::int32_t Group = 0;
    std::optional<std::string> Script;
    // In the order of FaceFeatureKeys; 0 leaves the game's value.
    std::array<float, kMapFaceFeatures> faceFeatures{};
    // Written only when the ped has them (a coat or gunbelt item, -1 none;
    // the drunk walk; dropping its weapon on death).
    GameHash Coat = -1;
    GameHash Gunbelt = -1;
    bool Drunk = false;
    bool DropWeaponOnDeath = false;
};

struct MapDeletedObject {
    GameHash Hash = 0;
    Vector3 position;
};

struct MapData {
    std::string Creator;
    // Nothing when the file has no WorldSettings element.
    std::optional<MapWorldSettings> worldSettings = MapWorldSettings{};
    std::optional<MapSpawnpoint> spawnpoint;
    std::vector<MapObject> objects;
    std::vector<MapPickup> pickups;
    std::vector<MapLight> lights;
    std::vector<MapEffect> effects;
    std::vector<MapVehicle> vehicles;
    std::vector<MapPed> peds;
    std::vector<MapDeletedObject> deletedObjects;
};
