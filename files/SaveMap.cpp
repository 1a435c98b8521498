#include "files/SaveMap.h"

#include "catalogues/BlipStyles.h"
#include "catalogues/FaceFeatureKeys.h"
#include "catalogues/Weapons.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pPed.h"
#include "files/FileName.h"
#include "files/MapWriter.h"
#include "files/SafeSave.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/ScreenNotice.h"
#include "host/WorldNatives.h"
#include "platform/System.h"

#include <filesystem>
#include <mutex>
#include <system_error>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

constexpr std::uint32_t kNoticeMs = 2000;

// Runs one section; an exception drops the element being built and the rest
// of the section, keeps what was appended before, and is logged as
// "<text><line>".
template <typename Section> void Guarded(const char* text, std::int32_t line, Section section) {
    try {
        section();
    } catch (...) {
        Logger::Write(Logger::Get(), Error, text, line);
    }
}

MapObject ObjectRecord(const pObject& o) {
    MapObject m;
    m.Hash = o.Hash;
    m.position = o.position;
    m.rotation = o.rotation;
    m.TextureVariation = o.TextureVariation;
    m.Dynamic = o.Dynamic;
    m.LOD = GetEntityLodDistance(o.handle);
    m.BlipHash = o.BlipHash;
    m.BlipType = o.BlipType;
    if (o.hasScript)
        m.Script = o.scriptName;
    m.Frozen = o.frozen;
    return m;
}

MapPickup PickupRecord(const PickupObject& p) {
    MapPickup m;
    m.PickupHash = p.PickupHash;
    m.ModelHash = p.ModelHash;
    m.Glow = p.Glow ? 1 : 0;
    m.Time = p.Time;
    if (p.BlipType != 0)
        if (auto style = BlipStyleName(p.BlipType))
            m.BlipHash = HashString(std::string(*style).c_str());
    m.BlipType = p.BlipType;
    m.position = p.position;
    m.rotation = p.rotation;
    return m;
}

MapLight LightRecord(const pLight& l) {
    MapLight m;
    m.id = l.id;
    m.position = l.position;
    m.R = l.red;
    m.G = l.green;
    m.B = l.blue;
    m.Range = l.range;
    m.Intensity = l.intensity;
    if (l.hasScript)
        m.Script = l.scriptName;
    return m;
}

MapEffect EffectRecord(const Effect& f) {
    MapEffect m;
    m.id = f.handle;
    m.position = f.position;
    m.Asset = f.Asset;
    m.Effect = f.Effect;
    m.Scale = f.Scale;
    m.offset = f.offset;
    m.rotation = f.rotation;
    return m;
}

MapPed PedRecord(const pPed& p) {
    MapPed m;
    m.id = p.handle;
    if (FindWeapon(p.Weapon) != nullptr)
        m.WeaponHash = p.WeaponHash;
    m.Hash = p.Hash;
    m.Preset = p.Preset;
    m.outfit = {p.Hat,   p.Hair,  p.Pants, p.Mask, p.Badge,
                p.Chaps, p.Boots, p.Shirt, p.Vest, p.Gloves};
    m.position = p.position;
    m.rotation = p.rotation;
    m.Handcuffed = p.Handcuffed;
    m.Anklecuffed = p.Anklecuffed;
    m.Weapon = p.Weapon;
    m.Money = p.Money;
    m.Gravity = p.Gravity;
    m.Scale = p.Scale;
    m.Scenario = p.Scenario;
    m.Task = p.Task;
    m.Group = p.Group;
    if (p.hasScript)
        m.Script = p.scriptName;
    for (std::size_t i = 0; i < FaceFeatureKeys.size() && i < m.faceFeatures.size(); ++i)
        m.faceFeatures[i] = GetPedFaceFeature(p.handle, FaceFeatureKeys[i].Id);
    m.Coat = p.Coat;
    m.Gunbelt = p.Gunbelt;
    m.Drunk = p.Drunk;
    m.DropWeaponOnDeath = p.DropWeaponOnDeath;
    return m;
}

MapWorldSettings WorldRecord(const WorldSettings& w) {
    MapWorldSettings m;
    m.DisablePeds = w.DisablePeds;
    m.Guarmahorizon = w.Guarmahorizon;
    m.SnowCoverage = w.SnowCoverage;
    m.NoTrains = w.NoTrains;
    m.Weather = w.Weather;
    m.Time_Freezed = w.Time_Freezed;
    for (std::size_t i = 0; i < m.relations.size(); ++i)
        m.relations[i] = w.relations[i];
    return m;
}

void BuildSections(XMLDocument& document, XMLElement& root) {
    const Editor& editor = Editor::Get();
    Guarded("[MapMeta] Exception caught in SaveMap at line:", 170,
            [&] { root.InsertEndChild(NewMapMetaElement(document, MapPlayerName())); });
    Guarded("[WorldSettings] Exception caught in SaveMap at line:", 184, [&] {
        MapClock clock{ClockHours(), ClockMinutes(), ClockSeconds()};
        root.InsertEndChild(
            NewWorldSettingsElement(document, WorldRecord(*editor.worldSettings), clock));
    });
    Guarded("[Spawnpoint] Exception caught in SaveMap at line:", 200, [&] {
        if (editor.spawnSet)
            root.InsertEndChild(NewSpawnpointElement(
                document, MapSpawnpoint{true, editor.worldSettings->spawnPosition}));
    });
    Guarded("[Object] Exception caught in SaveMap at line:", 237, [&] {
        for (const auto& object : PlacedObjects)
            if (object && object->Hash != 0 && EntityExists(object->handle))
                root.InsertEndChild(NewObjectElement(document, ObjectRecord(*object)));
    });
    Guarded("[Pickup] Exception caught in SaveMap at line:", 264, [&] {
        for (const auto& pickup : editor.pickups)
            if (pickup && pickup->ModelHash != 0)
                root.InsertEndChild(NewPickupElement(document, PickupRecord(*pickup)));
    });
    Guarded("[Light] Exception caught in SaveMap at line:", 283, [&] {
        std::lock_guard lock(LightsMutex);
        for (const pLight& light : PlacedLights)
            root.InsertEndChild(NewLightElement(document, LightRecord(light)));
    });
    Guarded("[Effect] Exception caught in SaveMap at line:", 302, [&] {
        for (const Effect& effect : PlacedEffects)
            root.InsertEndChild(NewEffectElement(document, EffectRecord(effect)));
    });
    Guarded("[Vehicle] Exception caught in SaveMap at line:", 318, [&] {
        for (const Vehicle& v : PlacedVehicles)
            root.InsertEndChild(
                NewVehicleElement(document, MapVehicle{v.handle, v.model, v.position, v.rotation}));
    });
    Guarded("[Ped] Exception caught in SaveMap at line:", 398, [&] {
        for (const pPed& ped : PlacedPeds)
            root.InsertEndChild(NewPedElement(document, PedRecord(ped)));
    });
    Guarded("[DeltedObject] Exception caught in SaveMap at line:", 413, [&] {
        for (const DeletedObject& d : DeletedObjects)
            root.InsertEndChild(
                NewDeletedObjectElement(document, MapDeletedObject{d.model, d.position}));
    });
}

void ShowSaveFailedNotice() {
    ScreenNotice& notice = GetScreenNotice();
    notice.text = "Save Failed!";
    notice.expiry = platform::GetTickCount() + kNoticeMs;
}

} // namespace

namespace {
// The longest file name the file systems take (255 bytes on Linux, 255
// UTF-16 units on Windows, never fewer than the bytes of the UTF-8 name).
constexpr std::size_t kMaxFileNameBytes = 255;
constexpr const char* kMapsFolder = "Kestrin/Maps";

std::string MapFileName(const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower + ".xml";
}
} // namespace

std::string MapPathForName(const std::string& name) {
    return "Kestrin/Maps/" + MapFileName(name);
}

void SaveMap(const std::string& typed) {
    Logger& log = Logger::Get();
    const std::string name = typed;
    if (name.size() <= 3) {
        Logger::Write(log, Error, "Save failed because the name is either too short or null");
        return;
    }
    const char* problem = FileNameProblem(MapFileName(name));
    // The temporary file beside the map needs four bytes more.
    if (problem == nullptr && MapFileName(name).size() + 4 > kMaxFileNameBytes)
        problem = "the name is too long";
    if (problem != nullptr) {
        Logger::Write(log, Error, "Save failed because the name is not a valid file name: ",
                      std::string(problem));
        ShowSaveFailedNotice();
        return;
    }
    Logger::Write(log, Note, "[SaveMap] Saving map: ", name);
    const std::string path = MapPathForName(name);

    auto document = std::make_unique<XMLDocument>();
    XMLElement* root = document->NewElement("Map");
    document->InsertEndChild(root);
    BuildSections(*document, *root);

    // A missing maps folder is made rather than failing every save; when it
    // cannot be made, the save below says why.
    std::error_code ignored;
    std::filesystem::create_directories(kMapsFolder, ignored);
    std::string reason;
    tinyxml2::XMLError saved = SaveDocumentReplacing(*document, path, &reason);
    if (saved != tinyxml2::XML_SUCCESS) {
        Logger::Write(log, Error, "Save Failed");
        Logger::Write(log, Error,
                      "Could not save the file, tinyxml says: ", static_cast<std::int32_t>(saved));
        Logger::Write(log, Error, "Could not save " + path + ": ", reason);
        ShowSaveFailedNotice();
        return;
    }
    Editor& editor = Editor::Get();
    editor.currentMapName = name;
    editor.mapSaved = true;
    Logger::Write(log, Note, "Saved map:", path);
}
