#include "FaultScene.h"

#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "mainloop/Entry.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace faults {

const char* const kWholeSettings = "<Settings>\n    <Editor Cameraspeed=\"1\" CameraFov=\"50\" "
                                   "RotationSpeed=\"1\" MenuKey=\"116\"/>\n</Settings>\n";

namespace {
std::string Position(float x, float y, float z) {
    return " Position_x=\"" + std::to_string(x) + "\" Position_y=\"" + std::to_string(y) +
           "\" Position_z=\"" + std::to_string(z) +
           "\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"";
}
} // namespace

std::string ObjectElement(std::int32_t model, float x, float y, float z) {
    return "<Object Hash=\"" + std::to_string(model) + "\"" + Position(x, y, z) +
           " TextureVariation=\"0\" Collision=\"true\" Dynamic=\"false\" LOD=\"100\" "
           "BlipHash=\"0\" BlipType=\"0\"/>";
}

std::string VehicleElement(std::int32_t model, float x) {
    return "<Vehicle id=\"1\" Hash=\"" + std::to_string(model) + "\"" + Position(x, 0, 0) + "/>";
}

std::string PedElement(std::int32_t model, float x) {
    return "<Ped id=\"1\" Hash=\"" + std::to_string(model) + "\"" + Position(x, 0, 0) +
           " Preset=\"-1\" Weapon=\"-1\" Money=\"0\" Scale=\"1\" Task=\"0\" Group=\"0\"/>";
}

std::string MapText(const std::vector<std::string>& elements) {
    std::string text = "<Map>\n";
    for (const std::string& e : elements)
        text += "    " + e + "\n";
    return text + "</Map>\n";
}

void Start(sim::Host& host) {
    host.StartLibrary(DllMain);
    // Start-up has ended once the autoload step has said how each map went
    // (its model waits take frames).
    auto done = [&] {
        const auto log = host.LogLines();
        return HasLine(log, "[Note] | No map found in Autoload folder.") ||
               HasLine(log, "[Note] | Load successfull.") || HasLine(log, "[Note] | Load failed.");
    };
    for (int i = 0; i < 5000 && !done(); i += 10)
        host.RunFrames(10);
    ASSERT_TRUE(done()) << "start-up did not end";
    host.RunFrames(2);
}

void ExpectEditorRuns(sim::Host& host) {
    Editor& editor = Editor::Get();
    ASSERT_TRUE(editor.IsClosed());
    host.KeyTap(platform::kVkF5);
    host.RunFrames(3);
    EXPECT_TRUE(editor.IsOpen()) << "F5 did not open the editor";
    host.KeyTap(platform::kVkF5);
    host.RunFrames(3);
    EXPECT_TRUE(editor.IsClosed()) << "F5 did not close the editor";
}

void ExpectEveryRecordExists(sim::Host& host) {
    for (const auto& object : PlacedObjects)
        EXPECT_NE(host.world().Find(object->handle), nullptr) << "object " << object->handle;
    for (const pPed& ped : PlacedPeds)
        EXPECT_NE(host.world().Find(ped.handle), nullptr) << "ped " << ped.handle;
    for (const Vehicle& vehicle : PlacedVehicles)
        EXPECT_NE(host.world().Find(vehicle.handle), nullptr) << "vehicle " << vehicle.handle;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

} // namespace faults
