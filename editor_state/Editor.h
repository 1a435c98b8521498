#pragma once
// The editor's shared state: the mode, the selection, the settings values and
// the flags through which the main loop, the keyboard handler, the windows
// and the menus talk to each other. One instance per process, reached
// through Editor::Get. Who has the keyboard and the accept control (busy,
// focus, text entry, the radial menu) is EditorUI::InputState
// (ui/InputState.h), above this layer.
//
// The placed-entity lists live beside their records: PlacedObjects
// (entities/pObject.h, owning pointers), PlacedPeds (entities/pPed.h),
// PlacedLights and LightsMutex (entities/pLight.h), PlacedVehicles
// (editor_state/Vehicle.h), PlacedEffects (editor_state/Effect.h) and DeletedObjects
// (editor_state/DeletedObject.h); the placed pickups are the Editor's `pickups`.
#include "editor_state/EditorMode.h"
#include "editor_state/Effect.h"
#include "editor_state/WorldSettings.h"
#include "entities/PickupObject.h"
#include "entities/PlacedList.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "host/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PropertyMenuFlags {
    bool object = false;
    bool light = false;
    bool effect = false;
    bool pickup = false;
    bool ped = false;
    bool vehicle = false;
};

// How many menus the main loop pops on its next pass when a selection ends:
// the property menu, and with Two the list it was chosen from.
enum class MenuPops { None, One, Two };

// The prompts hidden when a selection ends: the accept and delete prompts,
// and "Quick_Place" with them.
enum class SelectionPrompts { AcceptDelete, AcceptDeleteQuickPlace };

// What the search field searches (its title is searchTitles[type]).
enum SearchType : std::int32_t {
    SearchTypeObjects = 0,
    SearchTypePeds = 1,
    SearchTypeVehicles = 2,
    SearchTypeEffects = 3,
    SearchTypePickups = 4,
};

class Editor {
public:
    static Editor& Get();

    bool IsClosed() const { return !IsEditorOpen(mode); }
    bool IsOpen() const { return IsEditorOpen(mode); }

    // Removes everything the current map placed, from the game and from the
    // lists (freeing every record and its script engines), after the
    // light-loading tasks have finished. An open editor goes back to idle
    // with nothing previewed or selected; the current map name, the world
    // settings and the spawn point stay.
    void UnloadMap();

    std::string searchTitles[5] = {"Search Objects", "Search Peds", "Search Vehicles",
                                   "Search Effects", "Search Pickups"};
    // Only its Collision and Dynamic flags are used: the collision given to a
    // placed preview and the dynamic flag given to an accepted object.
    std::unique_ptr<pObject> placementSettings = std::make_unique<pObject>();
    std::unique_ptr<WorldSettings> worldSettings = std::make_unique<WorldSettings>();
    // The placed pickups, in placing and loading order; the list owns them.
    PickupList pickups;
    std::string currentMapName;
    Handle cameraHandle = 0;
    EditorMode mode = ModeNeverOpened;
    PlacingKind placingKind = PlacingObject;
    bool spawnSet = false;
    bool popOneRequest = false;
    bool popTwoRequest = false;
    bool searchRequest = false;
    bool showHash = false;
    bool showCameraPosition = false;
    bool showScenarioPoints = false;
    bool clearPedPool = false;
    bool mapSaved = false;
    bool numLockWarning = false;
    std::uint32_t upkeepTick = 0;
    std::int32_t menuKey = 0;
    std::int32_t searchType = SearchTypeObjects;
    float fineTuningSpeed = 1.0f;
    float cameraSpeed = 1.0f;
    float cameraFov = 50.0f;
    Handle objectPreview = 0;
    Handle pickupPreview = 0;
    // The light being placed, or the working copy of the selected light; it
    // has no script engines.
    pLight currentLight;
    Effect currentEffect;
    Handle selectedPed = 0;
    Handle selectedVehicle = 0;
    PickupObject currentPickup;
    // The object (mode 4) or pickup (mode 9) selected.
    Handle selectedObject = 0;
    Vector3 returnPosition;
    PropertyMenuFlags propertyMenuOpen;

    // Opening and closing the editor (editor/OpenClose.cpp): Open puts the
    // map's objects and peds back where their records keep them, shows the
    // failed scripts and the backdrop and creates the editor's prompts; Close
    // gives the player back and sets the peds to their groups and tasks.
    void Open();
    void Close();
    // One editing frame, run by the main loop while a menu is open
    // (editor/EditorUpdate.cpp).
    void Update();

    // Starting a placement (editor/StartPlacing.cpp). Each leaves the editor
    // placing (mode 3; an effect runs at once, mode 6) with its preview, or
    // as it was when the model cannot be made.
    void StartObjectPlacement(GameHash model);
    void StartPickupPlacement(GameHash pickupHash, GameHash model);
    void StartEffectPlacement(const std::string& asset, const std::string& effect);
    void StartLightPlacement();
    void StartVehiclePlacement(const std::string& modelName);
    void StartPedPlacement(const std::string& modelName);
    void StartAnimalPlacement(GameHash model);
    // Starts placing a copy of the selected ped (Ctrl+C in mode 7).
    void CopyPed(GameHash model);

    // Finishing a placement (editor/PlaceActions.cpp). A quick place of an
    // object leaves a frozen copy where the crosshair points and keeps the
    // preview.
    void PlaceObject(bool quick);
    void PlacePickup();
    void PlaceLight();
    void PlacePed();
    void PlaceVehicle();

    // Deletes the entity (placed, previewed or a world object) and the
    // placed object's record; back to idle.
    void DeleteObject(Handle handle);
    // Stops the placed effect with the handle and erases its record.
    void DeleteEffect(Handle handle);
    // Keeps the player out of the way while editing (every editing frame).
    void SuppressPlayer();

    // Ends the selection of an entity that was accepted or deleted
    // (editor/EndSelection.cpp): the editor goes idle, asks the main loop to
    // pop `pops` menus, clears the kind's property-menu flag (`menuOpen`,
    // for example &PropertyMenuFlags::light) and hides `prompts`. Where the
    // callers differ, the difference is theirs to give:
    // - pops: the selected modes' own accept and delete pop the property
    //   menu (a light deleted by its prompt takes the list it was chosen from
    //   too); a property menu's delete row pops what lies under it on the
    //   menu stack (menus/PropertyMenuClose.h); "Edit Ped" pops nothing, as
    //   the main loop closes it itself once the editor is idle, and a pop
    //   request as well would close the menu under it.
    // - prompts: hiding a prompt is a call to the game, and each caller keeps
    //   the set it has always hidden: the selected objects', peds',
    //   vehicles' and pickups' steps hide "Quick_Place" too; lights',
    //   effects' and the property menus' rows only accept and delete.
    void EndSelection(bool PropertyMenuFlags::*menuOpen, MenuPops pops, SelectionPrompts prompts);

private:
    Editor();
};
