#include "files/MapReader.h"

#include "catalogues/BlipStyles.h"
#include "catalogues/FaceFeatureKeys.h"
#include "catalogues/OutfitPresets.h"
#include "catalogues/PedTaskNames.h"
#include "catalogues/RelationshipNames.h"
#include "catalogues/Weapons.h"
#include "catalogues/WeatherTypes.h"
#include "entities/ScriptName.h"
#include "files/FileName.h"
#include "files/MapRanges.h"
#include "files/NumberText.h"
#include "host/Log.h"

#include <algorithm>
#include <cstring>
#include <limits>

using tinyxml2::XMLElement;

const char* const kMapRootErrorLine =
    "Load failed because we could not find the root, make sure the xml is valid.";
const char* const kMapRootErrorWindow =
    "Load failed because the root is not correct. Make sure the xml starts with <Map>";

namespace {

// Whether a missing attribute is worth a Warning: the editor always writes
// the required ones, so their absence means a damaged or foreign file.
enum class Need { Required, Optional };

// At most 40 characters of a file's text, control characters shown as '?'.
std::string Shown(const char* text) {
    std::string shown;
    for (const char* c = text; *c != '\0' && shown.size() < 40; ++c) {
        unsigned char u = static_cast<unsigned char>(*c);
        shown += (u < 0x20 || u == 0x7F) ? '?' : *c;
    }
    return shown;
}

std::string FloatText(float value) {
    return FormatFloat(value);
}

// Reads the attributes of one element, reporting what it has to replace.
class AttributeReader {
public:
    AttributeReader(const XMLElement& element, ReadReport& report)
        : element_(element), report_(report), kind_(element.Name()) {}

    std::int32_t Int(const char* name, std::int32_t fallback, Need need) {
        return Number<std::int32_t>(name, fallback, need, ParseLeadingInt, FormatInt);
    }
    GameHash Hash(const char* name, GameHash fallback, Need need) {
        return Number<GameHash>(name, fallback, need, ParseLeadingHash, FormatInt);
    }
    float Float(const char* name, float fallback, Need need) {
        return Number<float>(name, fallback, need, ParseLeadingFloat, FloatText);
    }
    // An integer brought into [low, high] with a Warning.
    std::int32_t Clamped(const char* name, std::int32_t value, std::int32_t low,
                         std::int32_t high) {
        if (value >= low && value <= high)
            return value;
        const std::int32_t used = value < low ? low : high;
        OutOfRange(name, value, FormatInt(used));
        return used;
    }
    float Clamped(const char* name, float value, float low, float high) {
        if (value >= low && value <= high)
            return value;
        const float used = value < low ? low : high;
        report_.Add(Warning, "[Map] " + kind_ + " " + name + " " + FloatText(value) +
                                 " is out of range, using " + FloatText(used));
        return used;
    }
    Vector3 Vector(const char* prefix, Need need) {
        const std::string base(prefix);
        // One after the other, so that the warnings come in axis order.
        Vector3 v;
        v.x = Float((base + "_x").c_str(), 0.0f, need);
        v.y = Float((base + "_y").c_str(), 0.0f, need);
        v.z = Float((base + "_z").c_str(), 0.0f, need);
        return v;
    }
    bool Bool(const char* name, bool fallback, Need need) {
        const char* text = element_.Attribute(name);
        if (text == nullptr)
            return Missing(name, fallback, need, fallback ? "true" : "false");
        bool value = fallback;
        if (element_.QueryBoolAttribute(name, &value) != tinyxml2::XML_SUCCESS)
            return Unreadable(name, text, fallback, fallback ? "true" : "false");
        return value;
    }
    std::string Text(const char* name, Need need) {
        const char* text = element_.Attribute(name);
        if (text == nullptr)
            return Missing(name, std::string(), need, "\"\"");
        return text;
    }
    bool Has(const char* name) const { return element_.Attribute(name) != nullptr; }

    // A value outside what the catalogues know.
    void OutOfRange(const char* name, std::int32_t value, const std::string& used) {
        report_.Add(Warning, "[Map] " + kind_ + " " + name + " " + FormatInt(value) +
                                 " is out of range, using " + used);
    }
    void Report(const std::string& text) { report_.Add(Warning, "[Map] " + kind_ + " " + text); }

private:
    // The number at the start of the text; text after it (but white space)
    // is reported and the number kept, as maps have always read it.
    template <typename T, typename Parse, typename Format>
    T Number(const char* name, T fallback, Need need, Parse parse, Format format) {
        const char* text = element_.Attribute(name);
        if (text == nullptr)
            return Missing(name, fallback, need, format(fallback));
        auto read = parse(text);
        if (!read)
            return Unreadable(name, text, fallback, format(fallback));
        if (!read->whole)
            report_.Add(Warning, "[Map] " + kind_ + " " + name + " \"" + Shown(text) +
                                     "\" has more than a number, using " + format(read->value));
        return read->value;
    }
    template <typename T>
    T Missing(const char* name, T fallback, Need need, const std::string& shown) {
        if (need == Need::Required)
            report_.Add(Warning, "[Map] " + kind_ + " without " + name + ", using " + shown);
        return fallback;
    }
    template <typename T>
    T Unreadable(const char* name, const char* text, T fallback, const std::string& shown) {
        report_.Add(Warning, "[Map] " + kind_ + " " + name + " \"" + Shown(text) +
                                 "\" is not readable, using " + shown);
        return fallback;
    }

    const XMLElement& element_;
    ReadReport& report_;
    std::string kind_;
};

// A script name from a file: kept only when it names a file inside the
// scripts folder; an empty name stays empty.
std::optional<std::string> ScriptAttribute(AttributeReader& in) {
    if (!in.Has("Script"))
        return std::nullopt;
    std::string name = in.Text("Script", Need::Optional);
    if (!name.empty() && !IsRunnableScriptName(name)) {
        in.Report("Script \"" + Shown(name.c_str()) +
                  "\" refused (it must name a file inside Kestrin/scripts/), no script");
        name.clear();
    }
    return name;
}

bool IsPresetNumber(std::int32_t number) {
    return std::any_of(OutfitPresets.begin(), OutfitPresets.end(),
                       [&](const OutfitPreset& row) { return row.PresetNumber == number; });
}

void CheckBlip(AttributeReader& in, std::int32_t& blipType, GameHash& blipHash) {
    if (!BlipStyleName(blipType)) {
        in.OutOfRange("BlipType", blipType, "0 (no blip)");
        blipType = 0;
        blipHash = 0;
    }
}

MapWorldSettings ReadWorldSettings(const XMLElement& e, ReadReport& report) {
    AttributeReader in(e, report);
    MapWorldSettings s;
    const char* const* relationNames = MapRelationAttributeNames();
    const auto levels = static_cast<std::int32_t>(RelationshipNames.size());
    for (std::size_t i = 0; i < s.relations.size(); ++i) {
        std::int32_t level = in.Int(relationNames[i], 0, Need::Optional);
        if (level < 0 || level >= levels) {
            std::int32_t used = level < 0 ? 0 : levels - 1;
            in.OutOfRange(relationNames[i], level, FormatInt(used));
            level = used;
        }
        s.relations[i] = level;
    }
    s.DisablePeds = in.Bool("DisablePeds", false, Need::Optional);
    s.Guarmahorizon = in.Bool("Guarmahorizon", false, Need::Required);
    s.NoTrains = in.Bool("NoTrains", false, Need::Required);
    s.SnowCoverage = in.Clamped("SnowCoverage", in.Int("SnowCoverage", 0, Need::Required),
                                map_ranges::kSnowMin, map_ranges::kSnowMax);
    s.Weather = in.Int("Weather", NoWeatherIndex, Need::Required);
    if (s.Weather != NoWeatherIndex && !WeatherTypeName(s.Weather)) {
        in.OutOfRange("Weather", s.Weather, "-1 (the game's weather)");
        s.Weather = NoWeatherIndex;
    }
    const bool timeComplete =
        in.Has("Time_Hour") && in.Has("Time_Minutes") && in.Has("Time_Seconds");
    MapClock clock;
    clock.hour =
        in.Clamped("Time_Hour", in.Int("Time_Hour", 0, Need::Required), 0, map_ranges::kHourMax);
    clock.minutes = in.Clamped("Time_Minutes", in.Int("Time_Minutes", 0, Need::Required), 0,
                               map_ranges::kMinuteMax);
    clock.seconds = in.Clamped("Time_Seconds", in.Int("Time_Seconds", 0, Need::Required), 0,
                               map_ranges::kSecondMax);
    if (timeComplete)
        s.clock = clock;
    else
        s.clock.reset();
    s.Time_Freezed = in.Bool("Time_Freezed", false, Need::Required);
    return s;
}

MapSpawnpoint ReadSpawnpoint(const XMLElement& e, ReadReport& report) {
    AttributeReader in(e, report);
    MapSpawnpoint spawn;
    spawn.Set = in.Bool("Set", false, Need::Required);
    spawn.position = in.Vector("Position", Need::Required);
    return spawn;
}

MapObject ReadObject(const XMLElement& e, ReadReport& report) {
    AttributeReader in(e, report);
    MapObject o;
    o.Hash = in.Hash("Hash", 0, Need::Optional);
    o.position = in.Vector("Position", Need::Required);
    o.rotation = in.Vector("Rotation", Need::Required);
    o.TextureVariation = in.Int("TextureVariation", 0, Need::Optional);
    o.Dynamic = in.Bool("Dynamic", true, Need::Optional);
    if (in.Has("LOD"))
        o.LOD = in.Clamped("LOD", in.Int("LOD", 100, Need::Optional), map_ranges::kLodMin,
                           std::numeric_limits<std::int32_t>::max());
    o.BlipHash = in.Hash("BlipHash", 0, Need::Optional);
    o.BlipType = in.Int("BlipType", 0, Need::Optional);
    CheckBlip(in, o.BlipType, o.BlipHash);
    o.Script = ScriptAttribute(in);
    o.Frozen = in.Bool("Frozen", false, Need::Optional);
    return o;
}

MapPickup ReadPickup(const XMLElement& e, ReadReport& report) {
    AttributeReader in(e, report);
    MapPickup p;
    p.PickupHash = in.Hash("PickupHash", 0, Need::Optional);
    p.ModelHash = in.Hash("ModelHash", 0, Need::Optional);
    if (p.PickupHash == 0 || p.ModelHash == 0)
        in.Report(std::string("with ") + (p.PickupHash == 0 ? "PickupHash" : "ModelHash") +
                  " 0 is not placed");
    p.Glow = in.Int("Glow", 1, Need::Optional) != 0 ? 1 : 0;
    p.Time = in.Int("Time", 0, Need::Optional);
    p.BlipHash = in.Hash("BlipHash", 0, Need::Optional);
    p.BlipType = in.Int("BlipType", 0, Need::Optional);
    CheckBlip(in, p.BlipType, p.BlipHash);
    p.position = in.Vector("Position", Need::Required);
    p.rotation = in.Vector("Rotation", Need::Optional);
    return p;
}

MapLight ReadLight(const XMLElement& e, ReadReport& report) {
    AttributeReader in(e, report);
    MapLight l;
    l.id = in.Int("id", 0, Need::Required);
    l.R = in.Clamped("R", in.Int("R", 255, Need::Required), map_ranges::kColourMin,
                     map_ranges::kColourMax);
    l.G = in.Clamped("G", in.Int("G", 255, Need::Required), map_ranges::kColourMin,
                     map_ranges::kColourMax);
    l.B = in.Clamped("B", in.Int("B", 255, Need::Required), map_ranges::kColourMin,
                     map_ranges::kColourMax);
    l.position = in.Vector("Position", Need::Required);
    l.Range = in.Float("Range", 10.0f, Need::Required);
    l.Intensity = in.Float("Intensity", 100.0f, Need::Required);
    l.Script = ScriptAttribute(in);
    return l;
}

MapEffect ReadEffect(const XMLElement& e, ReadReport& report) {
    AttributeReader in(e, report);
    MapEffect f;
    f.Asset = in.Text("Asset", Need::Required);
    f.Effect = in.Text("Effect", Need::Required);
    f.position = in.Vector("Position", Need::Required);
    f.offset = in.Vector("Offset", Need::Required);
    f.rotation = in.Vector("Rotation", Need::Required);
    f.Scale = in.Clamped("Scale", in.Float("Scale", 1.0f, Need::Required),
                         map_ranges::kEffectScaleMin, map_ranges::kEffectScaleMax);
    return f;
}

MapVehicle ReadVehicle(const XMLElement& e, ReadReport& report) {
    AttributeReader in(e, report);
    MapVehicle v;
    v.Hash = in.Hash("Hash", 0, Need::Required);
    v.position = in.Vector("Position", Need::Required);
    v.rotation.x = in.Float("Rotation_x", 0.0f, Need::Required);
    v.rotation.y = in.Float("Rotation_y", 0.0f, Need::Required);
    v.rotation.z = in.Float("Rotation_z", 0.0f, Need::Optional);
    return v;
}

MapPed ReadPed(const XMLElement& e, ReadReport& report) {
    AttributeReader in(e, report);
    MapPed p;
    p.Hash = in.Hash("Hash", 0, Need::Required);
    p.position = in.Vector("Position", Need::Required);
    p.rotation = in.Vector("Rotation", Need::Required);
    p.Scale = in.Float("Scale", 1.0f, Need::Required);
    p.Scale =
        in.Clamped("Scale", p.Scale, map_ranges::kPedScaleMin, std::numeric_limits<float>::max());
    p.Preset = in.Int("Preset", -1, Need::Optional);
    if (p.Preset != -1 && !IsPresetNumber(p.Preset)) {
        in.OutOfRange("Preset", p.Preset, "-1 (no preset)");
        p.Preset = -1;
    }
    for (int slot = 0; slot < kMapOutfitSlots; ++slot)
        p.outfit[static_cast<std::size_t>(slot)] =
            in.Hash(kMapOutfitSlotNames[slot], -1, Need::Required);
    p.Coat = in.Hash("Coat", -1, Need::Optional);
    p.Gunbelt = in.Hash("Gunbelt", -1, Need::Optional);
    p.Handcuffed = in.Bool("Handcuffed", false, Need::Required);
    p.Anklecuffed = in.Bool("Anklecuffed", false, Need::Optional);
    p.Scenario = in.Text("Scenario", Need::Optional);
    p.Task = in.Int("Task", 0, Need::Required);
    if (!PedTaskName(p.Task)) {
        in.OutOfRange("Task", p.Task, "0 (wander)");
        p.Task = 0;
    }
    p.Group = in.Clamped("Group", in.Int("Group", 0, Need::Required), map_ranges::kGroupMin,
                         map_ranges::kGroupMax);
    p.Money = in.Int("Money", 0, Need::Required);
    p.Gravity = in.Bool("Gravity", true, Need::Optional);
    p.Drunk = in.Bool("Drunk", false, Need::Optional);
    p.DropWeaponOnDeath = in.Bool("DropWeaponOnDeath", false, Need::Optional);
    p.Weapon = in.Int("Weapon", -1, Need::Optional);
    if (p.Weapon != -1) {
        if (FindWeapon(p.Weapon) == nullptr) {
            in.OutOfRange("Weapon", p.Weapon, "-1 (unarmed)");
            p.Weapon = -1;
        } else if (in.Has("WeaponHash")) {
            p.WeaponHash = in.Hash("WeaponHash", 0, Need::Required);
        } else {
            in.Report("without WeaponHash, using the weapon's own");
        }
    }
    p.Script = ScriptAttribute(in);
    for (std::size_t i = 0; i < FaceFeatureKeys.size() && i < p.faceFeatures.size(); ++i)
        p.faceFeatures[i] =
            in.Float(std::string(FaceFeatureKeys[i].Key).c_str(), 0.0f, Need::Optional);
    return p;
}

constexpr const char* kMapElements[] = {"MapMeta",      "WorldSettings", "Spawnpoint", "Object",
                                        "PickupObject", "Light",         "Effect",     "Vehicle",
                                        "Ped",          "DeletedObject"};

bool IsMapElement(const char* name) {
    return std::any_of(std::begin(kMapElements), std::end(kMapElements),
                       [&](const char* known) { return std::strcmp(known, name) == 0; });
}

std::size_t ElementsInside(const XMLElement& element) {
    std::size_t count = 0;
    for (const XMLElement* e = element.FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement())
        count += 1 + ElementsInside(*e);
    return count;
}

std::string ElementsText(std::size_t count) {
    return FormatInt(static_cast<std::int32_t>(std::min<std::size_t>(count, 2147483647))) +
           (count == 1 ? " element" : " elements");
}

// One Warning for each thing of the document the reader passes over: an
// element it does not know (names are case-sensitive) with everything in
// it, elements inside a known one, a second WorldSettings or Spawnpoint,
// and elements after the Map element.
void ReportIgnoredContent(const XMLElement& root, ReadReport& report) {
    bool seenWorld = false;
    bool seenSpawn = false;
    for (const XMLElement* e = root.FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        const std::string line = FormatInt(e->GetLineNum());
        const std::size_t inside = ElementsInside(*e);
        if (!IsMapElement(e->Name())) {
            report.Add(Warning,
                       "[Map] Unknown element <" + Shown(e->Name()) + "> on line " + line +
                           " ignored" +
                           (inside == 0 ? std::string()
                                        : ", with the " + ElementsText(inside) + " inside it"));
            continue;
        }
        if (inside != 0)
            report.Add(Warning, "[Map] " + std::string(e->Name()) + " on line " + line + " holds " +
                                    ElementsText(inside) + ", ignored");
        const bool world = std::strcmp(e->Name(), "WorldSettings") == 0;
        const bool spawn = std::strcmp(e->Name(), "Spawnpoint") == 0;
        if (world || spawn) {
            bool& seen = world ? seenWorld : seenSpawn;
            if (seen)
                report.Add(Warning, "[Map] A second " + std::string(e->Name()) + " on line " +
                                        line + " ignored; the first one is used");
            seen = true;
        }
    }
    for (const XMLElement* e = root.NextSiblingElement(); e != nullptr; e = e->NextSiblingElement())
        report.Add(Warning, "[Map] Element <" + Shown(e->Name()) + "> on line " +
                                FormatInt(e->GetLineNum()) + " after the Map element ignored");
}

// Elements of one kind among the root's children, in document order.
template <typename Read, typename List>
void ReadAll(const XMLElement& root, const char* name, ReadReport& report, Read read, List& list) {
    for (const XMLElement* e = root.FirstChildElement(name); e != nullptr;
         e = e->NextSiblingElement(name))
        list.push_back(read(*e, report));
}

} // namespace

MapReading ReadMapDocument(tinyxml2::XMLError parsed, const tinyxml2::XMLDocument& document) {
    MapReading reading;
    ReadReport& report = reading.report;
    if (parsed != tinyxml2::XML_SUCCESS) {
        report.Add(Error, "Map load failed Error code:" + FormatInt(static_cast<int>(parsed)));
        return reading;
    }
    report.Add(Note, "| File Loaded");
    const tinyxml2::XMLNode* first = document.FirstChild();
    const XMLElement* root = first == nullptr ? nullptr : first->ToElement();
    if (root == nullptr || std::strcmp(root->Name(), "Map") != 0) {
        report.Add(Error, kMapRootErrorLine);
        report.windows.push_back(kMapRootErrorWindow);
        return reading;
    }
    ReportIgnoredContent(*root, report);
    MapData map;
    if (const XMLElement* meta = root->FirstChildElement("MapMeta")) {
        const char* creator = meta->Attribute("Creator");
        map.Creator = creator == nullptr ? "" : creator;
    }
    ReadAll(
        *root, "DeletedObject", report,
        [](const XMLElement& e, ReadReport& r) {
            AttributeReader in(e, r);
            MapDeletedObject d;
            d.Hash = in.Hash("Hash", 0, Need::Optional);
            d.position = in.Vector("Position", Need::Required);
            return d;
        },
        map.deletedObjects);
    std::erase_if(map.deletedObjects, [&](const MapDeletedObject& d) {
        if (d.Hash != 0)
            return false;
        report.Add(Warning, "[DeletedObject] - Invalid!");
        return true;
    });
    ReadAll(*root, "Object", report, ReadObject, map.objects);
    ReadAll(*root, "Light", report, ReadLight, map.lights);
    ReadAll(*root, "Effect", report, ReadEffect, map.effects);
    ReadAll(*root, "PickupObject", report, ReadPickup, map.pickups);
    ReadAll(*root, "Vehicle", report, ReadVehicle, map.vehicles);
    ReadAll(*root, "Ped", report, ReadPed, map.peds);
    const XMLElement* world = root->FirstChildElement("WorldSettings");
    if (world != nullptr)
        map.worldSettings = ReadWorldSettings(*world, report);
    else
        map.worldSettings.reset();
    const XMLElement* spawn = root->FirstChildElement("Spawnpoint");
    if (spawn != nullptr)
        map.spawnpoint = ReadSpawnpoint(*spawn, report);
    reading.map = std::move(map);
    return reading;
}
