#include "tests/menus/PropsScene.h"

#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "editor_state/Vehicle.h"
#include "entities/PickupObject.h"
#include "entities/pLight.h"
#include "entities/pObject.h"

#include <gtest/gtest.h>

#include <mutex>

namespace menutest {

namespace {

Vector3 V(sim::Vec3 v) {
    return Vector3(v.x, v.y, v.z);
}

} // namespace

PropsScene::PropsScene() {
    for (const char* model : {kChairModel, kWagonModel, kPickupModel})
        host.streaming().AddKnownModel(sim::Joaat(model));
    host.streaming().loadDelayMs = 0;
    OpenEditor();
}

std::int32_t PropsScene::Make(Kind kind) {
    Editor& editor = Editor::Get();
    switch (kind) {
    case Kind::Object: {
        const std::int32_t h =
            host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat(kChairModel), kObjectAt);
        pObject::Place(h, V(kObjectAt), Vector3(), sim::Joaat(kChairModel), false);
        return h;
    }
    case Kind::WorldObject:
        return host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat(kChairModel),
                                         kObjectAt);
    case Kind::Pickup: {
        const std::int32_t h =
            host.world().CreateEntity(sim::EntityKind::Pickup, sim::Joaat(kPickupModel), kPickupAt);
        auto pickup = std::make_unique<PickupObject>();
        pickup->handle = h;
        pickup->ModelHash = sim::Joaat(kPickupModel);
        pickup->position = V(kPickupAt);
        editor.pickups.push_back(std::move(pickup));
        return h;
    }
    case Kind::Effect:
        editor.StartEffectPlacement("core", "ent_amb_smoke");
        EXPECT_EQ(PlacedEffects.size(), 1u);
        return editor.currentEffect.handle;
    case Kind::Light: {
        std::lock_guard<std::mutex> lock(LightsMutex);
        PlacedLights.emplace_back(kLightId, 200, 100, 50, 20.0f, 10.0f, V(kLightAt));
        return kLightId;
    }
    case Kind::Vehicle: {
        const std::int32_t h = host.world().CreateEntity(sim::EntityKind::Vehicle,
                                                         sim::Joaat(kWagonModel), kVehicleAt);
        Vehicle v;
        v.handle = h;
        v.model = sim::Joaat(kWagonModel);
        v.position = V(kVehicleAt);
        PlacedVehicles.push_back(v);
        return h;
    }
    }
    return 0;
}

void PropsScene::Select(Kind kind, std::int32_t handle) {
    Editor& editor = Editor::Get();
    switch (kind) {
    case Kind::Object:
    case Kind::WorldObject:
        editor.selectedObject = handle;
        editor.mode = ModeObject;
        break;
    case Kind::Pickup:
        editor.selectedObject = handle;
        editor.mode = ModePickup;
        break;
    case Kind::Effect:
        editor.mode = ModeEffect; // the effect starts selected
        break;
    case Kind::Light:
        for (const pLight& light : PlacedLights)
            if (light.id == handle) {
                editor.currentLight =
                    pLight::Unscripted(light.id, light.red, light.green, light.blue, light.range,
                                       light.intensity, light.position);
            }
        editor.mode = ModeLight;
        break;
    case Kind::Vehicle:
        editor.selectedVehicle = handle;
        editor.mode = ModeVehicle;
        break;
    }
}

std::int32_t PropsScene::MakeAndOpen(Kind kind) {
    const std::int32_t handle = Make(kind);
    Select(kind, handle);
    Frames(2);
    Wait(300); // the input delay of the last key
    EXPECT_EQ(TopTitle(), PropertyTitle(kind));
    return handle;
}

std::string PropsScene::Shown(const std::string& caption) {
    Highlight(caption);
    const sim::ScreenView view = Screen();
    for (const auto& row : view.menu.rows)
        if (row.caption == caption)
            return row.checked ? (*row.checked ? "on" : "off") : row.value;
    return "<no row>";
}

void PropsScene::PressTimes(int key, int presses) {
    for (int i = 0; i < presses; ++i)
        Press(key);
}

const char* PropertyTitle(Kind kind) {
    switch (kind) {
    case Kind::Object:
    case Kind::WorldObject:
        return "Object";
    case Kind::Pickup:
        return "Pickup";
    case Kind::Effect:
        return "Effect";
    case Kind::Light:
        return "Light";
    case Kind::Vehicle:
        return "Vehicle";
    }
    return "";
}

} // namespace menutest
