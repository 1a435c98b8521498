// Choosing a row of each catalogue kind, by keys from F5, starts placing
// the model of that row.
#include "tests/menus/MenuScene.h"

#include "catalogues/Animals.h"
#include "catalogues/ObjectCategories.h"
#include "catalogues/ObjectModels.h"
#include "catalogues/PedCategories.h"
#include "catalogues/PedModels.h"
#include "catalogues/VehicleModels.h"
#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "entities/pPed.h"
#include "sim/Joaat.h"
#include "ui/InputState.h"

#include <gtest/gtest.h>

using menutest::MenuScene;

namespace {

// What the editor holds for the kind placed, read after the choice.
enum class Holds { ObjectPreview, Vehicle, Ped, Pickup, Effect, Light };

// One row to choose and what must come of it. The path lists the captions to choose in turn from
// the main menu, and the holds field says where the editor keeps the thing made, which differs
// from kind to kind.
struct SelectCase {
    const char* name;
    std::vector<std::string> path; // to the catalogue menu
    std::string row;
    EditorMode mode;
    PlacingKind kind;
    Holds holds;
    std::uint32_t model; // of the entity made; 0 where none is
};

// Failure messages show the short case name instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const SelectCase& c) {
    return out << c.name;
}

std::uint32_t Hash(std::string_view name) {
    return sim::Joaat(name);
}

// These two paths must stand above kCases. Objects with dynamic initialisation in one source file
// are built from top to bottom, and the table copies both paths while it is being built.
const std::vector<std::string> kObjects{"New map", "Place objects"};
const std::vector<std::string> kPeds{"New map", "Place / Modify peds", "Place Ped"};

// The path is taken by value, so the shared beginning stays as it is for the next case.
// Then(kPeds, {"Annesburg"}) gives four steps: "New map", "Place / Modify peds", "Place Ped",
// "Annesburg".
std::vector<std::string> Then(std::vector<std::string> path, std::vector<std::string> more) {
    path.insert(path.end(), more.begin(), more.end());
    return path;
}

// Most rows are captioned with the model name itself, so the expected model is the hash of the
// caption. The animal rows show a DisplayName and carry their own ModelHash, so both come from the
// same catalogue entry. Effects and lights have model 0, because their branches return before a
// model is compared.
const SelectCase kCases[] = {
    {"Door", Then(kObjects, {"Construction items", "Doors"}), std::string(DoorModels[3]),
     ModePlacing, PlacingObject, Holds::ObjectPreview, Hash(DoorModels[3])},
    {"Chair", Then(kObjects, {"Interior", "Chairs"}), std::string(ChairModels[0]), ModePlacing,
     PlacingObject, Holds::ObjectPreview, Hash(ChairModels[0])},
    {"MiscObject", Then(kObjects, {"Misc items"}), std::string(ObjectModelCatalogue[12]),
     ModePlacing, PlacingObject, Holds::ObjectPreview, Hash(ObjectModelCatalogue[12])},
    {"VolumeBox",
     {"New map", "Place / Modify volumes"},
     "Create Volume Box",
     ModePlacing,
     PlacingObject,
     Holds::ObjectPreview,
     Hash("Create Volume Box")},
    {"Vehicle",
     {"New map", "Place / Modify vehicles", "Place Vehicle"},
     std::string(VehicleModelCatalogue[2]),
     ModePlacing,
     PlacingVehicle,
     Holds::Vehicle,
     Hash(VehicleModelCatalogue[2])},
    {"PedOfACategory", Then(kPeds, {"Annesburg"}), std::string(AnnesburgPeds[1]), ModePlacing,
     PlacingPed, Holds::Ped, Hash(AnnesburgPeds[1])},
    {"PedOfAll", Then(kPeds, {"Animals", "Other"}), std::string(PedModelCatalogue[5]), ModePlacing,
     PlacingPed, Holds::Ped, Hash(PedModelCatalogue[5])},
    {"Bird", Then(kPeds, {"Animals", "Birds"}), std::string(BirdCatalogue[2].DisplayName),
     ModePlacing, PlacingPed, Holds::Ped, BirdCatalogue[2].ModelHash},
    {"Dog", Then(kPeds, {"Animals", "Dogs"}), std::string(DogCatalogue[0].DisplayName), ModePlacing,
     PlacingPed, Holds::Ped, DogCatalogue[0].ModelHash},
    {"Fish", Then(kPeds, {"Animals", "Fishes"}), std::string(FishCatalogue[4].DisplayName),
     ModePlacing, PlacingPed, Holds::Ped, FishCatalogue[4].ModelHash},
    {"Horse", Then(kPeds, {"Animals", "Horses"}), std::string(HorseCatalogue[11].DisplayName),
     ModePlacing, PlacingPed, Holds::Ped, HorseCatalogue[11].ModelHash},
    {"Predator", Then(kPeds, {"Animals", "Predators"}),
     std::string(PredatorCatalogue[3].DisplayName), ModePlacing, PlacingPed, Holds::Ped,
     PredatorCatalogue[3].ModelHash},
    {"Pickup",
     {"New map", "Place pickups"},
     "Money Bag",
     ModePlacing,
     PlacingPickup,
     Holds::Pickup,
     2001},
    {"Effect",
     {"New map", "Place / Modify effects", "Place new effect at pos"},
     "Smoke",
     ModeEffect,
     PlacingEffect,
     Holds::Effect,
     0},
    {"Light",
     {"New map", "Place / Modify lights"},
     "Place new Light",
     ModePlacing,
     PlacingLight,
     Holds::Light,
     0},
};

class SelectEntry : public testing::TestWithParam<SelectCase> {};

// Walks the menus by caption to the row, chooses it, and checks three things: the mode and kind
// the editor went into, the field that now holds the new thing, and the model of the entity in the
// world.
TEST_P(SelectEntry, ChoosingTheRowStartsPlacingItsModel) {
    const SelectCase& c = GetParam();
    MenuScene scene;
    // Without this no model is known to the simulated game, and choosing an object row would leave
    // the editor idle, as a later test shows.
    scene.host.streaming().assumeAllKnown = true;
    scene.host.streaming().loadDelayMs = 0; // models load at once
    scene.OpenEditor();
    // A fatal assertion inside a helper leaves only that helper. The loop therefore looks for one
    // after each step, so that a missing row is reported once and not followed by failures from
    // the wrong menu.
    for (const std::string& step : c.path) {
        scene.Choose(step);
        if (HasFatalFailure())
            return;
    }
    scene.Choose(c.row);
    Editor& editor = Editor::Get();
    // Mode and kind are compared for all cases, before the branches that return early for effects
    // and lights.
    EXPECT_EQ(editor.mode, c.mode);
    EXPECT_EQ(editor.placingKind, c.kind);

    Handle made = 0;
    // Four kinds leave the handle of an entity, which is looked up in the world below. An effect
    // leaves a record in PlacedEffects and a light an id, so these two are checked on the spot and
    // return.
    switch (c.holds) {
    case Holds::ObjectPreview:
        made = editor.objectPreview;
        break;
    case Holds::Vehicle:
        made = editor.selectedVehicle;
        break;
    case Holds::Ped:
        made = editor.selectedPed;
        break;
    case Holds::Pickup:
        made = editor.pickupPreview;
        break;
    case Holds::Effect:
        // Fatal, because the next lines read element 0. The record must carry the asset and effect
        // names that belong to "Smoke", not its caption.
        ASSERT_EQ(PlacedEffects.size(), 1u);
        EXPECT_EQ(PlacedEffects[0].Asset, "asset_1");
        EXPECT_EQ(PlacedEffects[0].Effect, "effect_1");
        return;
    case Holds::Light:
        EXPECT_NE(editor.currentLight.GetId(), 0);
        return;
    }
    // Find gives null for a handle the world does not hold, and also for a handle still 0 because
    // nothing was made. The fatal check comes before the entity is read.
    const sim::Entity* entity = scene.host.world().Find(made);
    ASSERT_NE(entity, nullptr) << "nothing was made for " << c.row;
    EXPECT_EQ(entity->model, c.model);
    if (c.holds == Holds::ObjectPreview) {
        EXPECT_TRUE(entity->frozen) << "the chosen object's preview is frozen";
    }
}

// The last argument names each case after its first field, so a failing one can be run by name.
// GoogleTest wants such names unique and made of letters, digits or underscores, which a new case
// has to respect.
INSTANTIATE_TEST_SUITE_P(EveryKind, SelectEntry, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Chooses two window rows in a row without confirming the first. The editor must end with one
// preview, that of the second model.
TEST(SelectEntry, ChoosingAnotherObjectReplacesThePreview) {
    MenuScene scene;
    scene.host.streaming().assumeAllKnown = true;
    scene.host.streaming().loadDelayMs = 0; // models load at once
    scene.OpenEditor();
    for (const char* step : {"New map", "Place objects", "Construction items", "Windows"})
        scene.Choose(step);
    scene.Choose(std::string(WindowModels[0]));
    const Handle first = Editor::Get().objectPreview;
    ASSERT_NE(first, 0);
    scene.Choose(std::string(WindowModels[1]));
    const Handle second = Editor::Get().objectPreview;
    ASSERT_NE(second, 0);
    const sim::Entity* entity = scene.host.world().Find(second);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->model, Hash(WindowModels[1]));
    // Counts all objects in the world, not only the one the editor points to. A first preview that
    // was forgotten but not deleted would make this 2.
    std::size_t previews = 0;
    for (const auto& [handle, e] : scene.host.world().Entities())
        previews += e.kind == sim::EntityKind::Object ? 1 : 0;
    EXPECT_EQ(previews, 1u) << "the first preview was deleted";
}

// Models take a few frames to load: the first Return on an object row
// waits for its model and starts placing, with nothing logged.
TEST(SelectEntry, TheFirstChoiceOfAnObjectRowPlacesAModelThatTakesFramesToLoad) {
    // With a load time of 150 ms the model is not there when the row is chosen. The row is chosen
    // once only, so the preview has to come from that single choice and not from a second try.
    MenuScene scene;
    scene.host.streaming().assumeAllKnown = true;
    scene.host.streaming().loadDelayMs = 150; // about nine frames
    scene.OpenEditor();
    for (const char* step : {"New map", "Place objects", "Interior", "Chairs"})
        scene.Choose(step);
    scene.Choose(std::string(ChairModels[1]));
    Editor& editor = Editor::Get();
    EXPECT_EQ(editor.mode, ModePlacing);
    EXPECT_EQ(editor.placingKind, PlacingObject);
    const sim::Entity* preview = scene.host.world().Find(editor.objectPreview);
    ASSERT_NE(preview, nullptr) << "the first choice made no preview";
    EXPECT_EQ(preview->model, Hash(ChairModels[1]));
    // Looks through the whole log, since a message about a model that could not be spawned would
    // mean the choice gave up before the load was done.
    for (const std::string& line : scene.host.LogLines())
        EXPECT_EQ(line.find("Model cannot be spawned:"), std::string::npos) << line;
}

// The scene is left without known models, so the hash of "Create Volume Box" cannot be loaded. The
// editor must return to idle with no preview handle, not stay in placing mode with nothing to
// place.
TEST(SelectEntry, AnUnknownObjectModelLeavesTheEditorIdleWithoutAPreview) {
    MenuScene scene;
    scene.OpenEditor(); // no model is known to the game here
    scene.Choose("New map");
    scene.Choose("Place / Modify volumes");
    scene.Choose("Create Volume Box");
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_EQ(Editor::Get().objectPreview, 0);
}

// A ped being placed has a record in PlacedPeds as well as an entity in the world. Choosing
// another has to remove both, so both are counted.
TEST(SelectEntry, ChoosingAPedWhilePlacingOneDropsTheFirst) {
    MenuScene scene;
    scene.host.streaming().assumeAllKnown = true;
    scene.host.streaming().loadDelayMs = 0; // models load at once
    scene.OpenEditor();
    for (const char* step : {"New map", "Place / Modify peds", "Place Ped", "Band"})
        scene.Choose(step);
    scene.Choose(std::string(BandPeds[0]));
    const Handle first = Editor::Get().selectedPed;
    ASSERT_NE(first, 0);
    scene.Choose(std::string(BandPeds[1]));
    const Handle second = Editor::Get().selectedPed;
    ASSERT_NE(second, 0);
    EXPECT_EQ(scene.host.world().Find(second)->model, Hash(BandPeds[1]));
    // The world may give the second ped the handle the first one had. A record with that handle
    // then belongs to the second ped, so it is counted as left over only if the two handles
    // differ.
    std::size_t listed = 0;
    for (const pPed& ped : PlacedPeds)
        listed += ped.handle == first && first != second ? 1 : 0;
    EXPECT_EQ(listed, 0u) << "the first ped's record went";
    // The player is a ped too and always stays, so it is left out of the count. What remains must
    // be the second ped alone.
    std::size_t peds = 0;
    for (const auto& [handle, e] : scene.host.world().Entities())
        peds += e.kind == sim::EntityKind::Ped && handle != scene.host.world().PlayerPed() ? 1 : 0;
    EXPECT_EQ(peds, 1u) << "the first ped left the world";
}

// Uses pickup rows to show the busy flag from both sides: choosing one sets it, and while it is
// set another pickup row has no effect.
TEST(SelectEntry, WhileBusyOnlyObjectRowsAct) {
    MenuScene scene;
    scene.host.streaming().assumeAllKnown = true;
    scene.host.streaming().loadDelayMs = 0; // models load at once
    scene.OpenEditor();
    scene.Choose("New map");
    scene.Choose("Place pickups");
    // The row is highlighted and Return pressed by hand, because the flag has to be read while the
    // key is still down. After KeyUp and one more frame it is clear again.
    scene.Highlight("Gold Bar");
    scene.host.KeyDown(uitest::kVkReturn); // Enter is also the accept control
    scene.Frames(1);
    EXPECT_EQ(Editor::Get().mode, ModePlacing);
    EXPECT_TRUE(EditorUI::InputState::Get().Busy()) << "a pickup row sets the busy flag";
    scene.host.KeyUp(uitest::kVkReturn);
    scene.Frames(1);
    EXPECT_FALSE(EditorUI::InputState::Get().Busy()) << "the accept control's release clears it";
    // The handle of the first preview is the measure: had the second row acted while the flag was
    // set, the editor would hold a new pickup preview.
    const Handle pickup = Editor::Get().pickupPreview;
    EditorUI::InputState::Get().SetBusyUntilAcceptReleased(); // as after a hold prompt's answer
    scene.Choose("Gold Watch");
    EXPECT_EQ(Editor::Get().pickupPreview, pickup) << "busy: the second row does nothing";
}

} // namespace
