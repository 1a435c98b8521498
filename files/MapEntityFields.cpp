#include "files/MapEntityFields.h"

#include "catalogues/BlipStyles.h"
#include "catalogues/Weapons.h"
#include "host/WorldNatives.h"

#include <utility>

namespace {

template <typename T> struct MemberOf;
template <typename C, typename T> struct MemberOf<T C::*> { using Class = C; };
template <auto M> using ClassOf = typename MemberOf<decltype(M)>::Class;

// The map record's field M and the entity's field F hold the same value.
template <auto M, auto F> MapEntityField<ClassOf<M>, ClassOf<F>> Same(const char* attribute) {
    return {attribute, [](ClassOf<M>& m, const ClassOf<F>& e) { m.*M = e.*F; },
            [](ClassOf<F>& e, const ClassOf<M>& m) { e.*F = m.*M; }};
}

// Saved from the entity's field; placing applies it with the game.
template <auto M, auto F> MapEntityField<ClassOf<M>, ClassOf<F>> Saved(const char* attribute) {
    return {attribute, [](ClassOf<M>& m, const ClassOf<F>& e) { m.*M = e.*F; }, nullptr};
}

// Saved from the entity's handle in this game; a placed entity gets a new
// one.
template <typename R, typename E> MapEntityField<R, E> GameHandle(const char* attribute) {
    return {attribute, [](R& m, const E& e) { m.id = e.handle; }, nullptr};
}

// Written for an entity that has a script; placed when the name is not
// empty.
template <typename R, typename E> MapEntityField<R, E> Script() {
    return {"Script",
            [](R& m, const E& e) {
                if (e.hasScript)
                    m.Script = e.scriptName;
            },
            [](E& e, const R& m) {
                if (m.Script && !m.Script->empty()) {
                    e.scriptName = *m.Script;
                    e.hasScript = true;
                }
            }};
}

template <std::size_t I, auto F> MapEntityField<MapPed, pPed> OutfitSlot() {
    return {kMapOutfitSlotNames[I], [](MapPed& m, const pPed& e) { m.outfit[I] = e.*F; },
            [](pPed& e, const MapPed& m) { e.*F = m.outfit[I]; }};
}

template <std::size_t... I>
void AddRelations(MapEntityTable<MapWorldSettings, WorldSettings>& table,
                  std::index_sequence<I...>) {
    const char* const* names = MapRelationAttributeNames();
    (table.push_back(
         {names[I],
          [](MapWorldSettings& m, const WorldSettings& e) { m.relations[I] = e.relations[I]; },
          [](WorldSettings& e, const MapWorldSettings& m) { e.relations[I] = m.relations[I]; }}),
     ...);
}

} // namespace

// The clock is the game's (SaveMap reads it, LoadMap sets it).
const MapEntityTable<MapWorldSettings, WorldSettings>& WorldSettingsEntityFields() {
    static const MapEntityTable<MapWorldSettings, WorldSettings> table = [] {
        MapEntityTable<MapWorldSettings, WorldSettings> t = {
            Same<&MapWorldSettings::DisablePeds, &WorldSettings::DisablePeds>("DisablePeds"),
            Same<&MapWorldSettings::Guarmahorizon, &WorldSettings::Guarmahorizon>("Guarmahorizon"),
            Same<&MapWorldSettings::SnowCoverage, &WorldSettings::SnowCoverage>("SnowCoverage"),
            Same<&MapWorldSettings::NoTrains, &WorldSettings::NoTrains>("NoTrains"),
            Same<&MapWorldSettings::Weather, &WorldSettings::Weather>("Weather"),
            Same<&MapWorldSettings::Time_Freezed, &WorldSettings::Time_Freezed>("Time_Freezed"),
        };
        AddRelations(t, std::make_index_sequence<21>());
        return t;
    }();
    return table;
}

// The LOD distance is the game's; the placed object is created at the file's
// position and keeps where the game put it, and gets its blip from the game.
const MapEntityTable<MapObject, pObject>& ObjectEntityFields() {
    static const MapEntityTable<MapObject, pObject> table = {
        Same<&MapObject::Hash, &pObject::Hash>("Hash"),
        Saved<&MapObject::position, &pObject::position>("Position"),
        Saved<&MapObject::rotation, &pObject::rotation>("Rotation"),
        Same<&MapObject::TextureVariation, &pObject::TextureVariation>("TextureVariation"),
        Same<&MapObject::Dynamic, &pObject::Dynamic>("Dynamic"),
        Saved<&MapObject::BlipHash, &pObject::BlipHash>("BlipHash"),
        Saved<&MapObject::BlipType, &pObject::BlipType>("BlipType"),
        Script<MapObject, pObject>(),
        Same<&MapObject::Frozen, &pObject::frozen>("Frozen"),
    };
    return table;
}

// The pickup keeps the glow as a flag; its blip hash is that of its style's
// name, and placing sets the blip and the position with the game.
const MapEntityTable<MapPickup, PickupObject>& PickupEntityFields() {
    static const MapEntityTable<MapPickup, PickupObject> table = {
        Same<&MapPickup::PickupHash, &PickupObject::PickupHash>("PickupHash"),
        Same<&MapPickup::ModelHash, &PickupObject::ModelHash>("ModelHash"),
        {"Glow", [](MapPickup& m, const PickupObject& e) { m.Glow = e.Glow ? 1 : 0; },
         [](PickupObject& e, const MapPickup& m) { e.Glow = m.Glow != 0; }},
        Same<&MapPickup::Time, &PickupObject::Time>("Time"),
        {"BlipHash",
         [](MapPickup& m, const PickupObject& e) {
             if (e.BlipType != 0)
                 if (auto style = BlipStyleName(e.BlipType))
                     m.BlipHash = game::world::HashString(std::string(*style).c_str());
         },
         nullptr},
        Saved<&MapPickup::BlipType, &PickupObject::BlipType>("BlipType"),
        Saved<&MapPickup::position, &PickupObject::position>("Position"),
        Same<&MapPickup::rotation, &PickupObject::rotation>("Rotation"),
    };
    return table;
}

// A light is placed whole by its constructor (files/LoadMap.h).
const MapEntityTable<MapLight, pLight>& LightEntityFields() {
    static const MapEntityTable<MapLight, pLight> table = {
        Saved<&MapLight::id, &pLight::id>("id"),
        Saved<&MapLight::position, &pLight::position>("Position"),
        Saved<&MapLight::R, &pLight::red>("R"),
        Saved<&MapLight::G, &pLight::green>("G"),
        Saved<&MapLight::B, &pLight::blue>("B"),
        Saved<&MapLight::Range, &pLight::range>("Range"),
        Saved<&MapLight::Intensity, &pLight::intensity>("Intensity"),
        {"Script",
         [](MapLight& m, const pLight& e) {
             if (e.hasScript)
                 m.Script = e.scriptName;
         },
         nullptr},
    };
    return table;
}

const MapEntityTable<MapEffect, Effect>& EffectEntityFields() {
    static const MapEntityTable<MapEffect, Effect> table = {
        GameHandle<MapEffect, Effect>("id"),
        Same<&MapEffect::position, &Effect::position>("Position"),
        Same<&MapEffect::Asset, &Effect::Asset>("Asset"),
        Same<&MapEffect::Effect, &Effect::Effect>("Effect"),
        Same<&MapEffect::Scale, &Effect::Scale>("Scale"),
        Same<&MapEffect::offset, &Effect::offset>("Offset"),
        Same<&MapEffect::rotation, &Effect::rotation>("Rotation"),
    };
    return table;
}

// A placed vehicle keeps where the game put it.
const MapEntityTable<MapVehicle, Vehicle>& VehicleEntityFields() {
    static const MapEntityTable<MapVehicle, Vehicle> table = {
        GameHandle<MapVehicle, Vehicle>("id"),
        Same<&MapVehicle::Hash, &Vehicle::model>("Hash"),
        Saved<&MapVehicle::position, &Vehicle::position>("Position"),
        Same<&MapVehicle::rotation, &Vehicle::rotation>("Rotation"),
    };
    return table;
}

// The face features are the game's (SaveMap reads them, placing sets them);
// placing gives the weapon, chains the ankles and puts the ped where the
// game put it.
const MapEntityTable<MapPed, pPed>& PedEntityFields() {
    static const MapEntityTable<MapPed, pPed> table = {
        GameHandle<MapPed, pPed>("id"),
        {"WeaponHash",
         [](MapPed& m, const pPed& e) {
             if (FindWeapon(e.Weapon) != nullptr)
                 m.WeaponHash = e.WeaponHash;
         },
         nullptr},
        Same<&MapPed::Hash, &pPed::Hash>("Hash"),
        Same<&MapPed::Preset, &pPed::Preset>("Preset"),
        OutfitSlot<SlotHat, &pPed::Hat>(),
        OutfitSlot<SlotHair, &pPed::Hair>(),
        OutfitSlot<SlotPants, &pPed::Pants>(),
        OutfitSlot<SlotMask, &pPed::Mask>(),
        OutfitSlot<SlotBadge, &pPed::Badge>(),
        OutfitSlot<SlotChaps, &pPed::Chaps>(),
        OutfitSlot<SlotBoots, &pPed::Boots>(),
        OutfitSlot<SlotShirt, &pPed::Shirt>(),
        OutfitSlot<SlotVest, &pPed::Vest>(),
        OutfitSlot<SlotGloves, &pPed::Gloves>(),
        Saved<&MapPed::position, &pPed::position>("Position"),
        Same<&MapPed::rotation, &pPed::rotation>("Rotation"),
        Same<&MapPed::Handcuffed, &pPed::Handcuffed>("Handcuffed"),
        Saved<&MapPed::Anklecuffed, &pPed::Anklecuffed>("Anklecuffed"),
        Same<&MapPed::Weapon, &pPed::Weapon>("Weapon"),
        Same<&MapPed::Money, &pPed::Money>("Money"),
        Same<&MapPed::Gravity, &pPed::Gravity>("Gravity"),
        Same<&MapPed::Scale, &pPed::Scale>("Scale"),
        Same<&MapPed::Scenario, &pPed::Scenario>("Scenario"),
        Same<&MapPed::Task, &pPed::Task>("Task"),
        Same<&MapPed::Group, &pPed::Group>("Group"),
        Script<MapPed, pPed>(),
        Same<&MapPed::Coat, &pPed::Coat>("Coat"),
        Same<&MapPed::Gunbelt, &pPed::Gunbelt>("Gunbelt"),
        Same<&MapPed::Drunk, &pPed::Drunk>("Drunk"),
        Same<&MapPed::DropWeaponOnDeath, &pPed::DropWeaponOnDeath>("DropWeaponOnDeath"),
    };
    return table;
}

// Placed by LoadMap with the record's constructor.
const MapEntityTable<MapDeletedObject, DeletedObject>& DeletedObjectEntityFields() {
    static const MapEntityTable<MapDeletedObject, DeletedObject> table = {
        Saved<&MapDeletedObject::Hash, &DeletedObject::model>("Hash"),
        Saved<&MapDeletedObject::position, &DeletedObject::position>("Position"),
    };
    return table;
}
