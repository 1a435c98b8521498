// Helpers of the map tests: the golden map's text, the clock natives the
// simulated game answers here, the map the golden file describes built
// straight into the editor's lists, and reading the log.
#pragma once

#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pPed.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/formats/FormatsTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace maps_test {

inline std::string GoldenMap() {
    return formats_test::Fixture("golden_map.xml");
}

struct GameClock {
    int hour = 0, minutes = 0, seconds = 0;
};

// The game clock's natives, reading and setting `clock`.
inline void AnswerClock(sim::Host& host, GameClock& clock) {
    host.natives().Set(0xC82CF208C2B19199,
                       [&clock](sim::NativeContext& c) { c.result.SetInt(clock.hour); });
    host.natives().Set(0x4E162231B823DBBF,
                       [&clock](sim::NativeContext& c) { c.result.SetInt(clock.minutes); });
    host.natives().Set(0xB6101ABE62B5F080,
                       [&clock](sim::NativeContext& c) { c.result.SetInt(clock.seconds); });
    host.natives().Set(0x3A52C59FFB2DEED8, [&clock](sim::NativeContext& c) {
        clock = {c.args.Int(0), c.args.Int(1), c.args.Int(2)};
    });
}

inline Handle WorldObject(sim::Host& host, GameHash model, Vector3 at, int lod) {
    Handle h = host.world().CreateEntity(sim::EntityKind::Object, static_cast<std::uint32_t>(model),
                                         {at.x, at.y, at.z});
    host.world().Find(h)->lodDistance = lod;
    return h;
}

inline GameHash Signed(std::uint32_t hash) {
    return static_cast<GameHash>(hash);
}

// Every model of the golden map, known to the game.
inline void KnowGoldenModels(sim::Host& host) {
    for (GameHash model : {Signed(0xAF494357u), 12345, 1038048418, -1234567, -1916290434, 1234567})
        host.streaming().AddKnownModel(static_cast<std::uint32_t>(model));
}

// The map of golden_map.xml, put straight into the Editor and the lists.
inline void BuildGoldenScene(sim::Host& host) {
    Editor& editor = Editor::Get();
    WorldSettings& w = *editor.worldSettings;
    w.DisablePeds = false;
    w.Guarmahorizon = true;
    w.SnowCoverage = 2;
    w.NoTrains = true;
    w.Weather = 5;
    w.Time_Freezed = true;
    for (int i = 0; i < 21; ++i)
        w.relations[i] = (i + 1) % 7;
    editor.spawnSet = true;
    w.spawnPosition = Vector3(12.3456789f, 0.00004f, 123456.789f);

    auto door = std::make_unique<pObject>(
        WorldObject(host, Signed(0xAF494357u), {1.5f, -2.25f, 100}, 250),
        Vector3(1.5f, -2.25f, 100), Vector3(0, 0, 90), Signed(0xAF494357u), false);
    door->hasScript = true;
    door->scriptName = "door.chai";
    door->BlipHash = -1234;
    door->BlipType = 3;
    PlacedObjects.push_back(std::move(door));
    // Left out of the file: an object the game removed and one without a model.
    PlacedObjects.push_back(std::make_unique<pObject>(99999, Vector3(), Vector3(), 5, true));
    PlacedObjects.push_back(
        std::make_unique<pObject>(WorldObject(host, 0, {}, 100), Vector3(), Vector3(), 0, true));
    PlacedObjects.push_back(
        std::make_unique<pObject>(WorldObject(host, 12345, {10, 20, 30.5f}, 100),
                                  Vector3(10, 20, 30.5f), Vector3(), 12345, true));

    auto pickup = std::make_unique<PickupObject>();
    pickup->PickupHash = -559826393;
    pickup->ModelHash = 1038048418;
    pickup->BlipType = 2;
    pickup->position = Vector3(-100.125f, 50, 7.0001f);
    editor.pickups.push_back(std::move(pickup));
    editor.pickups.push_back(std::make_unique<PickupObject>()); // no model: left out

    PlacedLights.push_back(pLight::Unscripted(4242, 255, 128, 0, 5.5f, 70, Vector3(1, 2, 3)));

    Effect effect;
    effect.handle = 600;
    effect.Scale = 1.0f / 3.0f;
    effect.Asset = "scr_dm_ftb";
    effect.Effect = "scr_mp_chest_spawn_smoke";
    effect.position = Vector3(4, 5, 6);
    effect.rotation = Vector3(0, 0, 270);
    effect.offset = Vector3(0.1f, 0, -0.5f);
    PlacedEffects.push_back(effect);

    PlacedVehicles.push_back(
        Vehicle{900, -1234567, Vector3(100, 200, 30), Vector3(1.5f, -2.5f, 180)});

    pPed armed;
    armed.handle = 777;
    // The game keeps a ped's face features with the ped.
    host.world().CreateEntityAt(777, sim::EntityKind::Ped, 0x8DC7BA7Eu, {3, 4, 5});
    armed.Weapon = 14;
    armed.WeaponHash = static_cast<GameHash>(sim::Joaat("WEAPON_REVOLVER_CATTLEMAN"));
    armed.Hash = -1916290434;
    armed.Preset = 3;
    armed.Hair = 100;
    armed.Pants = -200000000;
    armed.Boots = 5;
    armed.Coat = 42; // kept after the face features, only when set
    armed.position = Vector3(3, 4, 5);
    armed.rotation = Vector3(0, 0, 45.5f);
    armed.Handcuffed = true;
    armed.Anklecuffed = true;
    armed.Money = 250;
    armed.Scale = 1.25f;
    armed.Scenario = "WORLD_HUMAN_SMOKE";
    armed.Task = 3;
    armed.Group = 2;
    armed.hasScript = true;
    armed.scriptName = "ped.chai";
    PlacedPeds.push_back(armed);
    auto& faces = host.world().Find(armed.handle)->looks.faceFeatures;
    faces[0x84D6] = 0.5f;   // head_width
    faces[0x3303] = -0.25f; // eyebrow_height
    faces[0xA28B] = 1.0f;   // horse_gender

    pPed plain;
    plain.handle = 778;
    plain.Hash = 1234567;
    plain.position = Vector3(-3, -4, 0.5f);
    PlacedPeds.push_back(plain);

    DeletedObjects.emplace_back(Signed(0xAF494357u), Vector3(1, 2, 0));
}

// Empties the editor's lists of placed entities and removed world objects,
// for the next scene.
inline void ClearEditorLists() {
    PlacedObjects.clear();
    PlacedPeds.clear();
    PlacedLights.clear();
    PlacedEffects.clear();
    PlacedVehicles.clear();
    DeletedObjects.clear();
    Editor::Get().pickups.clear();
}

inline bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The text with the values of every id attribute replaced by "#": the
// handles a map had when it was saved.
inline std::string WithoutIds(std::string text) {
    std::size_t at = 0;
    while ((at = text.find(" id=\"", at)) != std::string::npos) {
        std::size_t start = at + 5;
        std::size_t end = text.find('"', start);
        text.replace(start, end - start, "#");
        at = start;
    }
    return text;
}

} // namespace maps_test
