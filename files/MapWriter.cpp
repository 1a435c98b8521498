#include "files/MapWriter.h"

#include "catalogues/FaceFeatureKeys.h"
#include "files/NumberText.h"
#include "files/XmlNumbers.h"

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

const char* const kRelationNames[21] = {
    "Player_And_Group_1_Relation", "Player_And_Group_2_Relation", "Player_And_Group_3_Relation",
    "Player_And_Group_4_Relation", "Player_And_Group_5_Relation", "Player_And_Group_6_Relation",
    "Group_1_And_2_Relation",      "Group_1_And_3_Relation",      "Group_1_And_4_Relation",
    "Group_1_And_5_Relation",      "Group_1_And_6_Relation",      "Group_2_And_3_Relation",
    "Group_2_And_4_Relation",      "Group_2_And_5_Relation",      "Group_2_And_6_Relation",
    "Group_3_And_4_Relation",      "Group_3_And_5_Relation",      "Group_3_And_6_Relation",
    "Group_4_And_5_Relation",      "Group_4_And_6_Relation",      "Group_5_And_6_Relation",
};

void SetRounded(XMLElement& element, const char* name, float value) {
    SetFloatAttribute(element, name, RoundTo4Decimals(value));
}

void SetRoundedVector(XMLElement& element, const char* prefix, const Vector3& v) {
    const std::string base(prefix);
    SetRounded(element, (base + "_x").c_str(), v.x);
    SetRounded(element, (base + "_y").c_str(), v.y);
    SetRounded(element, (base + "_z").c_str(), v.z);
}

} // namespace

const char* const kMapOutfitSlotNames[kMapOutfitSlots] = {
    "Hat", "Hair", "Pants", "Mask", "Badge", "Chaps", "Boots", "Shirt", "Vest", "Gloves"};

const char* const* MapRelationAttributeNames() {
    return kRelationNames;
}

XMLElement* NewMapMetaElement(XMLDocument& document, const std::string& creator) {
    XMLElement* e = document.NewElement("MapMeta");
    e->SetAttribute("Creator", creator.c_str());
    return e;
}

XMLElement* NewWorldSettingsElement(XMLDocument& document, const MapWorldSettings& s,
                                    const MapClock& clock) {
    XMLElement* e = document.NewElement("WorldSettings");
    e->SetAttribute("DisablePeds", s.DisablePeds);
    e->SetAttribute("Guarmahorizon", s.Guarmahorizon);
    SetIntAttribute(*e, "SnowCoverage", s.SnowCoverage);
    e->SetAttribute("NoTrains", s.NoTrains);
    SetIntAttribute(*e, "Weather", s.Weather);
    SetIntAttribute(*e, "Time_Hour", clock.hour);
    SetIntAttribute(*e, "Time_Minutes", clock.minutes);
    SetIntAttribute(*e, "Time_Seconds", clock.seconds);
    e->SetAttribute("Time_Freezed", s.Time_Freezed);
    for (std::size_t i = 0; i < s.relations.size(); ++i)
        SetIntAttribute(*e, kRelationNames[i], s.relations[i]);
    return e;
}

XMLElement* NewSpawnpointElement(XMLDocument& document, const MapSpawnpoint& spawn) {
    XMLElement* e = document.NewElement("Spawnpoint");
    e->SetAttribute("Set", true);
    SetRoundedVector(*e, "Position", spawn.position);
    return e;
}

XMLElement* NewObjectElement(XMLDocument& document, const MapObject& o) {
    XMLElement* e = document.NewElement("Object");
    SetIntAttribute(*e, "Hash", o.Hash);
    SetRoundedVector(*e, "Position", o.position);
    SetRoundedVector(*e, "Rotation", o.rotation);
    SetIntAttribute(*e, "TextureVariation", o.TextureVariation);
    e->SetAttribute("Collision", true);
    e->SetAttribute("Dynamic", o.Dynamic);
    SetIntAttribute(*e, "LOD", o.LOD.value_or(100));
    SetIntAttribute(*e, "BlipHash", o.BlipHash);
    SetIntAttribute(*e, "BlipType", o.BlipType);
    if (o.Script)
        e->SetAttribute("Script", o.Script->c_str());
    // Added after the attributes maps have always had, and only when set, so
    // that the maps of objects without it stay as they were.
    if (o.Frozen)
        e->SetAttribute("Frozen", true);
    return e;
}

XMLElement* NewPickupElement(XMLDocument& document, const MapPickup& p) {
    XMLElement* e = document.NewElement("PickupObject");
    SetIntAttribute(*e, "PickupHash", p.PickupHash);
    SetIntAttribute(*e, "ModelHash", p.ModelHash);
    SetIntAttribute(*e, "Glow", p.Glow);
    SetIntAttribute(*e, "Time", p.Time);
    SetIntAttribute(*e, "BlipHash", p.BlipHash);
    SetIntAttribute(*e, "BlipType", p.BlipType);
    SetRoundedVector(*e, "Position", p.position);
    SetRoundedVector(*e, "Rotation", p.rotation);
    return e;
}

XMLElement* NewLightElement(XMLDocument& document, const MapLight& l) {
    XMLElement* e = document.NewElement("Light");
    SetIntAttribute(*e, "id", l.id);
    SetRoundedVector(*e, "Position", l.position);
    SetIntAttribute(*e, "R", l.R);
    SetIntAttribute(*e, "G", l.G);
    SetIntAttribute(*e, "B", l.B);
    SetRounded(*e, "Range", l.Range);
    SetRounded(*e, "Intensity", l.Intensity);
    if (l.Script)
        e->SetAttribute("Script", l.Script->c_str());
    return e;
}

XMLElement* NewEffectElement(XMLDocument& document, const MapEffect& f) {
    XMLElement* e = document.NewElement("Effect");
    SetIntAttribute(*e, "id", f.id);
    SetRoundedVector(*e, "Position", f.position);
    e->SetAttribute("Asset", f.Asset.c_str());
    e->SetAttribute("Effect", f.Effect.c_str());
    SetFloatAttribute(*e, "Scale", f.Scale);
    SetRoundedVector(*e, "Offset", f.offset);
    SetRoundedVector(*e, "Rotation", f.rotation);
    return e;
}

XMLElement* NewVehicleElement(XMLDocument& document, const MapVehicle& v) {
    XMLElement* e = document.NewElement("Vehicle");
    SetIntAttribute(*e, "id", v.id);
    SetIntAttribute(*e, "Hash", v.Hash);
    SetRoundedVector(*e, "Position", v.position);
    SetRoundedVector(*e, "Rotation", v.rotation);
    return e;
}

XMLElement* NewPedElement(XMLDocument& document, const MapPed& p) {
    XMLElement* e = document.NewElement("Ped");
    SetIntAttribute(*e, "id", p.id);
    if (p.WeaponHash)
        SetIntAttribute(*e, "WeaponHash", *p.WeaponHash);
    SetIntAttribute(*e, "Hash", p.Hash);
    SetIntAttribute(*e, "Preset", p.Preset);
    for (int slot = 0; slot < kMapOutfitSlots; ++slot)
        SetIntAttribute(*e, kMapOutfitSlotNames[slot], p.outfit[static_cast<std::size_t>(slot)]);
    SetRoundedVector(*e, "Position", p.position);
    SetRoundedVector(*e, "Rotation", p.rotation);
    e->SetAttribute("Handcuffed", p.Handcuffed);
    e->SetAttribute("Anklecuffed", p.Anklecuffed);
    SetIntAttribute(*e, "Weapon", p.Weapon);
    SetIntAttribute(*e, "Money", p.Money);
    e->SetAttribute("Gravity", p.Gravity);
    SetFloatAttribute(*e, "Scale", p.Scale);
    e->SetAttribute("Scenario", p.Scenario.c_str());
    SetIntAttribute(*e, "Task", p.Task);
    SetIntAttribute(*e, "Group", p.Group);
    if (p.Script)
        e->SetAttribute("Script", p.Script->c_str());
    for (std::size_t i = 0; i < FaceFeatureKeys.size() && i < p.faceFeatures.size(); ++i)
        SetFloatAttribute(*e, std::string(FaceFeatureKeys[i].Key).c_str(), p.faceFeatures[i]);
    // Added after the attributes maps have always had, each only when the
    // ped has it, so that the maps of peds without them stay as they were.
    if (p.Coat != -1)
        SetIntAttribute(*e, "Coat", p.Coat);
    if (p.Gunbelt != -1)
        SetIntAttribute(*e, "Gunbelt", p.Gunbelt);
    if (p.Drunk)
        e->SetAttribute("Drunk", true);
    if (p.DropWeaponOnDeath)
        e->SetAttribute("DropWeaponOnDeath", true);
    return e;
}

XMLElement* NewDeletedObjectElement(XMLDocument& document, const MapDeletedObject& d) {
    XMLElement* e = document.NewElement("DeletedObject");
    SetIntAttribute(*e, "Hash", d.Hash);
    SetRoundedVector(*e, "Position", d.position);
    return e;
}

void BuildMapDocument(XMLDocument& document, const MapData& map) {
    XMLElement* root = document.NewElement("Map");
    document.InsertEndChild(root);
    root->InsertEndChild(NewMapMetaElement(document, map.Creator));
    const MapWorldSettings settings = map.worldSettings.value_or(MapWorldSettings{});
    root->InsertEndChild(
        NewWorldSettingsElement(document, settings, settings.clock.value_or(MapClock{})));
    if (map.spawnpoint && map.spawnpoint->Set)
        root->InsertEndChild(NewSpawnpointElement(document, *map.spawnpoint));
    for (const MapObject& o : map.objects)
        root->InsertEndChild(NewObjectElement(document, o));
    for (const MapPickup& p : map.pickups)
        root->InsertEndChild(NewPickupElement(document, p));
    for (const MapLight& l : map.lights)
        root->InsertEndChild(NewLightElement(document, l));
    for (const MapEffect& f : map.effects)
        root->InsertEndChild(NewEffectElement(document, f));
    for (const MapVehicle& v : map.vehicles)
        root->InsertEndChild(NewVehicleElement(document, v));
    for (const MapPed& p : map.peds)
        root->InsertEndChild(NewPedElement(document, p));
    for (const MapDeletedObject& d : map.deletedObjects)
        root->InsertEndChild(NewDeletedObjectElement(document, d));
}
