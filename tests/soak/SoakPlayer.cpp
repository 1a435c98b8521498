#include "SoakPlayer.h"

#include "RoundTrip.h"

#include "editor/EditingSteps.h"
#include "editor/EditorDeletes.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "files/LoadMap.h"
#include "files/SaveMap.h"
#include "platform/KeyCodes.h"
#include "sim/Joaat.h"

#include <chrono>

namespace soak {
namespace {

// Scripts the player attaches: one that runs, one that does not compile,
// one that throws, one that never ends (the run budget ends it), and one
// whose file is missing.
const char* const kScripts[] = {"good.chai", "fails.chai", "throws.chai", "loops.chai",
                                "missing.chai"};

const char* const kControls[] = {"INPUT_JUMP",
                                 "INPUT_ATTACK",
                                 "INPUT_FRONTEND_DELETE",
                                 "INPUT_COVER",
                                 "INPUT_ENTER",
                                 "INPUT_AIM",
                                 "INPUT_SPRINT",
                                 "INPUT_DUCK",
                                 "INPUT_FRONTEND_ACCEPT",
                                 "INPUT_FRONTEND_CANCEL",
                                 "INPUT_LOOK_BEHIND",
                                 "INPUT_NEXT_CAMERA",
                                 "INPUT_MOVE_LEFT_ONLY",
                                 "INPUT_MOVE_RIGHT_ONLY",
                                 "INPUT_OPEN_WHEEL_MENU",
                                 "INPUT_INSPECT_ZOOM"};

const char* const kObjectModels[] = {"p_barrel01x", "p_crate03x", "p_chair05x"};
const char* const kPedModels[] = {"A_M_M_VALCOWPOKE_01", "CS_DUTCH", "A_C_HORSE_MORGAN_BAY"};
const char* const kVehicleModels[] = {"CART01", "WAGON02X"};

const int kKeys[] = {platform::kVkUp,          platform::kVkDown,        platform::kVkLeft,
                     platform::kVkRight,       platform::kVkReturn,      platform::kVkBackspace,
                     platform::kVkEscape,      platform::kVkTab,         platform::kVkPageUp,
                     platform::kVkPageDown,    platform::kVkSpace,       platform::kVkControl,
                     platform::kVkShift,       platform::kVkNumpad0,     platform::kVkNumpad0 + 2,
                     platform::kVkNumpad0 + 4, platform::kVkNumpad0 + 5, platform::kVkNumpad0 + 6,
                     platform::kVkNumpad0 + 8, platform::kVkA,           platform::kVkA + 2,
                     platform::kVkA + 21,      platform::kVk0 + 3,       platform::kVkComma};

GameHash Hash(const char* name) {
    return static_cast<GameHash>(sim::Joaat(name));
}

} // namespace

KeyThread::KeyThread(sim::Host& host, std::vector<int> keys)
    : thread_([&host, keys = std::move(keys)] {
          for (int key : keys) {
              host.KeyTap(key);
              std::this_thread::sleep_for(std::chrono::microseconds(50));
          }
      }) {}

KeyThread::~KeyThread() {
    thread_.join();
}

Player::Player(sim::Host& host, PlayerOptions options)
    : host_(host), options_(options), rng_(options.seed) {
    host_.streaming().assumeAllKnown = true;
    host_.WriteFile("Kestrin/scripts/good.chai", "var n = 1 + 2;\n");
    host_.WriteFile("Kestrin/scripts/fails.chai", "var = ;;( {\n");
    host_.WriteFile("Kestrin/scripts/throws.chai", "throw(\"soak\");\n");
    host_.WriteFile("Kestrin/scripts/loops.chai", "var i = 0;\nwhile (true) { ++i; }\n");
}

Player::~Player() = default;

void Player::Frames(int count) {
    if (options_.keyThread && Chance(15)) {
        std::vector<int> keys;
        for (int i = 1 + Pick(4); i > 0; --i)
            keys.push_back(RandomKey());
        KeyThread sender(host_, std::move(keys));
        host_.RunFrames(count);
        return;
    }
    host_.RunFrames(count);
}

int Player::RandomKey() {
    return kKeys[Pick(static_cast<int>(std::size(kKeys)))];
}

std::string Player::Step() {
    struct Action {
        int weight;
        std::string (Player::*run)();
    };
    static const Action kActions[] = {{24, &Player::TapKeys},        {5, &Player::TypeText},
                                      {18, &Player::PressControl},   {7, &Player::ToggleEditor},
                                      {12, &Player::StartPlacement}, {10, &Player::FinishPlacement},
                                      {6, &Player::DeleteSomething}, {6, &Player::AttachScript},
                                      {5, &Player::SaveMapNow},      {4, &Player::LoadSavedMap},
                                      {2, &Player::UnloadMapNow}};
    int total = 0;
    for (const Action& a : kActions)
        total += a.weight;
    int roll = Pick(total);
    for (const Action& a : kActions) {
        if (roll < a.weight) {
            std::string name = (this->*a.run)();
            Frames(1 + Pick(6));
            return name;
        }
        roll -= a.weight;
    }
    return "nothing";
}

std::string Player::TapKeys() {
    std::string name = "keys";
    for (int i = 1 + Pick(5); i > 0; --i) {
        int key = RandomKey();
        host_.KeyTap(key);
        name += " " + std::to_string(key);
        Frames(1);
    }
    return name;
}

std::string Player::TypeText() {
    std::string text;
    for (int i = 3 + Pick(10); i > 0; --i) {
        int roll = Pick(40);
        int key = roll < 26   ? platform::kVkA + roll
                  : roll < 36 ? platform::kVk0 + roll - 26
                  : roll < 38 ? platform::kVkSpace
                              : platform::kVkBackspace;
        host_.KeyTap(key);
        text += static_cast<char>(key);
        if (Chance(30))
            Frames(1);
    }
    if (Chance(50))
        host_.KeyTap(platform::kVkReturn);
    return "type " + text;
}

std::string Player::PressControl() {
    const char* control = kControls[Pick(static_cast<int>(std::size(kControls)))];
    if (Chance(40)) {
        host_.TapControl(control);
        return std::string("tap ") + control;
    }
    std::uint32_t ms = 20 + static_cast<std::uint32_t>(Pick(1200));
    host_.HoldControl(control, ms);
    return std::string("hold ") + control + " " + std::to_string(ms);
}

std::string Player::ToggleEditor() {
    host_.KeyTap(platform::kVkF5);
    return "F5";
}

std::string Player::StartPlacement() {
    Editor& editor = Editor::Get();
    if (editor.IsClosed()) {
        host_.KeyTap(platform::kVkF5);
        host_.RunFrames(2);
    }
    if (editor.mode != ModeIdle)
        return "start placement (not idle)";
    switch (Pick(7)) {
    case 0:
    case 1: {
        const char* model = kObjectModels[Pick(3)];
        editor.StartObjectPlacement(Hash(model));
        return std::string("start object ") + model;
    }
    case 2: {
        const char* model = kPedModels[Pick(3)];
        editor.StartPedPlacement(model);
        return std::string("start ped ") + model;
    }
    case 3: {
        const char* model = kVehicleModels[Pick(2)];
        editor.StartVehiclePlacement(model);
        return std::string("start vehicle ") + model;
    }
    case 4:
        editor.StartLightPlacement();
        return "start light";
    case 5:
        editor.StartPickupPlacement(-559826393, 1038048418);
        return "start pickup";
    default:
        editor.StartEffectPlacement("scr_dm_ftb", "scr_mp_chest_spawn_smoke");
        return "start effect";
    }
}

std::string Player::FinishPlacement() {
    Editor& editor = Editor::Get();
    if (editor.mode == ModePed && editor.selectedPed != 0 && Chance(40)) {
        if (const pPed* ped = editing::FindPlacedPed(editor.selectedPed)) {
            editor.CopyPed(ped->Hash);
            return "copy ped";
        }
    }
    if (editor.mode != ModePlacing)
        return "finish placement (not placing)";
    if (Chance(15)) {
        CancelPlacement(editor);
        return "cancel placement";
    }
    switch (editor.placingKind) {
    case PlacingObject: {
        bool quick = Chance(40);
        editor.PlaceObject(quick);
        return quick ? "quick place object" : "place object";
    }
    case PlacingPickup:
        editor.PlacePickup();
        return "place pickup";
    case PlacingPed:
        editor.PlacePed();
        return "place ped";
    case PlacingLight:
        editor.PlaceLight();
        return "place light";
    case PlacingVehicle:
        editor.PlaceVehicle();
        return "place vehicle";
    default:
        return "finish placement (other kind)";
    }
}

std::string Player::DeleteSomething() {
    Editor& editor = Editor::Get();
    if (!editor.IsOpen() || editor.mode == ModePlacing)
        return "delete (not open or placing)";
    std::vector<Handle> handles;
    for (const auto& object : PlacedObjects)
        handles.push_back(object->handle);
    for (const pPed& ped : PlacedPeds)
        handles.push_back(ped.handle);
    for (const Vehicle& vehicle : PlacedVehicles)
        handles.push_back(vehicle.handle);
    for (const auto& pickup : editor.pickups)
        handles.push_back(pickup->handle);
    if (handles.empty())
        return "delete (nothing placed)";
    Handle handle = handles[static_cast<std::size_t>(Pick(static_cast<int>(handles.size())))];
    DeleteEntityOfItsKind(editor, handle);
    return "delete " + std::to_string(handle);
}

std::string Player::AttachScript() {
    const char* script = kScripts[Pick(static_cast<int>(std::size(kScripts)))];
    if (!PlacedPeds.empty() && Chance(40)) {
        pPed& ped = PlacedPeds[static_cast<std::size_t>(Pick(static_cast<int>(PlacedPeds.size())))];
        ped.hasScript = true;
        ped.scriptName = script;
        return std::string("script on ped ") + script;
    }
    if (PlacedObjects.empty())
        return "script (nothing placed)";
    pObject& object =
        *PlacedObjects[static_cast<std::size_t>(Pick(static_cast<int>(PlacedObjects.size())))];
    object.hasScript = true;
    object.scriptName = script;
    return std::string("script on object ") + script;
}

std::string Player::SaveMapNow() {
    std::string name = "soak map " + std::to_string(Pick(4));
    Editor::Get().mapSaved = false;
    SaveMap(name);
    if (!Editor::Get().mapSaved) {
        problems_.push_back("saving " + name + " failed");
        return "save " + name + " (failed)";
    }
    std::string text = host_.ReadFile("Kestrin/Maps/" + name + ".xml");
    for (SavedMap& map : saved_) {
        if (map.name == name) {
            map.text = text;
            return "save " + name;
        }
    }
    saved_.push_back({name, text});
    return "save " + name;
}

std::string Player::LoadSavedMap() {
    if (saved_.empty())
        return "load (nothing saved)";
    const SavedMap& map = saved_[static_cast<std::size_t>(Pick(static_cast<int>(saved_.size())))];
    if (!LoadMap("Kestrin/Maps/" + map.name + ".xml")) {
        problems_.push_back("loading " + map.name + " failed");
        return "load " + map.name + " (failed)";
    }
    // What was saved loads back whole: saved again, it gives the same text.
    SaveMap("soak check");
    std::string again = host_.ReadFile("Kestrin/Maps/soak check.xml");
    const std::vector<std::string> differences = RoundTripDifferences(map.text, again);
    if (!differences.empty()) {
        std::string what = "map " + map.name + " loaded back different (saved / saved again):";
        for (std::size_t i = 0; i < differences.size() && i < 20; ++i)
            what += "\n  " + differences[i];
        problems_.push_back(what + "\n--- saved (" + std::to_string(map.text.size()) + " bytes)\n" +
                            map.text);
    }
    return "load " + map.name;
}

std::string Player::UnloadMapNow() {
    Editor::Get().UnloadMap();
    return "unload";
}

} // namespace soak
