#include "files/SaveMap.h"

#include "catalogues/FaceFeatureKeys.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pPed.h"
#include "files/MapEntityFields.h"
#include "formats/FileName.h"
#include "formats/MapWriter.h"
#include "formats/SafeSave.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/ScreenNotice.h"
#include "host/SystemFiles.h"
#include "host/WorldNatives.h"
#include "platform/System.h"

#include <mutex>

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
    SaveEntityFields(ObjectEntityFields(), m, o);
    m.LOD = game::map::GetEntityLodDistance(o.handle);
    return m;
}

MapPed PedRecord(const pPed& p) {
    MapPed m;
    SaveEntityFields(PedEntityFields(), m, p);
    for (std::size_t i = 0; i < FaceFeatureKeys.size() && i < m.faceFeatures.size(); ++i)
        m.faceFeatures[i] = game::map::GetPedFaceFeature(p.handle, FaceFeatureKeys[i].Id);
    return m;
}

// The map record of an entity whose fields are all its own.
template <typename R, typename E> R Record(const MapEntityTable<R, E>& fields, const E& entity) {
    R m;
    SaveEntityFields(fields, m, entity);
    return m;
}

void BuildSections(XMLDocument& document, XMLElement& root) {
    const Editor& editor = Editor::Get();
    Guarded("[MapMeta] Exception caught in SaveMap at line:", 170,
            [&] { root.InsertEndChild(NewMapMetaElement(document, game::map::MapPlayerName())); });
    Guarded("[WorldSettings] Exception caught in SaveMap at line:", 184, [&] {
        MapClock clock{game::world::ClockHours(), game::world::ClockMinutes(),
                       game::world::ClockSeconds()};
        root.InsertEndChild(NewWorldSettingsElement(
            document, Record(WorldSettingsEntityFields(), *editor.worldSettings), clock));
    });
    Guarded("[Spawnpoint] Exception caught in SaveMap at line:", 200, [&] {
        if (editor.spawnSet)
            root.InsertEndChild(NewSpawnpointElement(
                document, MapSpawnpoint{true, editor.worldSettings->spawnPosition}));
    });
    Guarded("[Object] Exception caught in SaveMap at line:", 237, [&] {
        for (const auto& object : PlacedObjects)
            if (object && object->Hash != 0 && game::entity::EntityExists(object->handle))
                root.InsertEndChild(NewObjectElement(document, ObjectRecord(*object)));
    });
    Guarded("[Pickup] Exception caught in SaveMap at line:", 264, [&] {
        for (const auto& pickup : editor.pickups)
            if (pickup && pickup->ModelHash != 0)
                root.InsertEndChild(
                    NewPickupElement(document, Record(PickupEntityFields(), *pickup)));
    });
    Guarded("[Light] Exception caught in SaveMap at line:", 283, [&] {
        std::lock_guard lock(LightsMutex);
        for (const pLight& light : PlacedLights)
            root.InsertEndChild(NewLightElement(document, Record(LightEntityFields(), light)));
    });
    Guarded("[Effect] Exception caught in SaveMap at line:", 302, [&] {
        for (const Effect& effect : PlacedEffects)
            root.InsertEndChild(NewEffectElement(document, Record(EffectEntityFields(), effect)));
    });
    Guarded("[Vehicle] Exception caught in SaveMap at line:", 318, [&] {
        for (const Vehicle& v : PlacedVehicles)
            root.InsertEndChild(NewVehicleElement(document, Record(VehicleEntityFields(), v)));
    });
    Guarded("[Ped] Exception caught in SaveMap at line:", 398, [&] {
        for (const pPed& ped : PlacedPeds)
            root.InsertEndChild(NewPedElement(document, PedRecord(ped)));
    });
    Guarded("[DeltedObject] Exception caught in SaveMap at line:", 413, [&] {
        for (const DeletedObject& d : DeletedObjects)
            root.InsertEndChild(
                NewDeletedObjectElement(document, Record(DeletedObjectEntityFields(), d)));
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
    MakeFolders(kMapsFolder);
    std::string reason;
    tinyxml2::XMLError saved = SaveDocumentReplacing(*document, path, &reason);
    if (saved != tinyxml2::XML_SUCCESS) {
        Logger::Write(log, Error, "Save Failed");
        Logger::Write(log, Error,
                      "Could not save the file, tinyxml says: ", static_cast<std::int32_t>(saved));
        Logger::Write(log, Error, "Could not save " + ShownName(path) + ": ", reason);
        ShowSaveFailedNotice();
        return;
    }
    Editor& editor = Editor::Get();
    editor.currentMapName = name;
    editor.mapSaved = true;
    Logger::Write(log, Note, "Saved map:", path);
}
