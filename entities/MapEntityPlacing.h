#pragma once
// Creating in the game the entities a map describes, kind by kind. Map
// loading (files/MapPlacing.h) loads the model and fills the entity's record
// from the map (files/MapEntityFields.h); these make the game's entity for
// the record, with what the map gives beside it, and list it. Each logs an
// entity the game did not make (through the load's PlacingLog) and lists
// nothing for it.
#include "entities/PickupObject.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "formats/ReadReport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

// The log lines of one map load about the entities it could not make: a
// model the game does not know or cannot give, an entity the game did not
// create. They are capped as a map file's Warnings are: the first 1,000
// lines are written and the rest counted, and Finish, once the load has
// placed everything, writes one line saying how many were left out. A map
// of 150,000 objects of an unknown model thus writes 1,001 lines, not
// 300,000. Each load has its own, so every load counts from 0.
class PlacingLog {
public:
    static constexpr std::size_t kMaxLines = ReadReport::kMaxWarnings;

    // Logger::Write of the line when it is one of the load's first
    // kMaxLines; later ones are only counted.
    void Write(int level, const std::string& text, std::int32_t value);
    void Write(int level, const std::string& text, std::uint32_t value);
    // "... and N more lines about entities this map could not place, not
    // written", when any was left out.
    void Finish() const;
    std::size_t LeftOut() const { return lines_ > kMaxLines ? lines_ - kMaxLines : 0; }

private:
    bool Counted(); // whether the line is within the cap
    std::size_t lines_ = 0;
};

// What a map gives an object beyond its record's model, dynamic flag, tint,
// frozen flag and script.
struct ObjectPlacing {
    Vector3 at;
    Vector3 rotation;
    std::optional<std::int32_t> lod; // nothing: the game's LOD distance stays
    GameHash blipHash = 0;           // 0: no blip
    std::int32_t blipType = 0;
};

// Creates the object at the map's position and lists its record (with the
// position and rotation the game gives it) in PlacedObjects.
void PlaceLoadedObject(pObject described, const ObjectPlacing& placing, PlacingLog& log);

// What a map gives a pickup beyond its record's hashes, glow, time and
// rotation.
struct PickupPlacing {
    Vector3 at;
    GameHash blipHash = 0;
    std::int32_t blipType = 0; // a blip needs a hash and a type
};

// Creates the pickup (nothing for a record without a pickup or model hash)
// and returns its record for the editor's pickup list; nullptr when none
// was made.
std::unique_ptr<PickupObject> PlaceLoadedPickup(PickupObject described,
                                                const PickupPlacing& placing);

// A vehicle the game made for a map: its handle and where the game put it.
struct LoadedVehicle {
    Handle handle = 0;
    Vector3 position;
};

// Creates the vehicle at `at`, settled and turned to `rotation`; nothing
// (logged) when the game made none, so that no record keeps a handle that
// names nothing, or later someone else's entity.
std::optional<LoadedVehicle> PlaceLoadedVehicle(GameHash model, const Vector3& at,
                                                const Vector3& rotation, PlacingLog& log);

// Starts the looped effect of the particle asset (requested, not waited
// for) and returns its handle.
Handle StartLoadedEffect(const std::string& asset, const std::string& effect, const Vector3& at,
                         const Vector3& rotation, float scale);

// What a map gives a ped beyond its record's fields.
struct PedPlacing {
    Vector3 at;
    bool anklecuffed = false;
    // The weapon's hash as the file carries it; without one, the weapon
    // table's row the record's Weapon names.
    std::optional<GameHash> weaponHash;
    // In the order of FaceFeatureKeys; 0 leaves the game's value.
    std::span<const float> faceFeatures;
};

// Creates the ped, dresses, cuffs and arms it as its record says, lists it
// in PlacedPeds and starts its task.
void PlaceLoadedPed(pPed described, const PedPlacing& placing, PlacingLog& log);
