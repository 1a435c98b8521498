// The debug read-outs the settings menu switches on: the scenario points
// around the camera and the camera's position and rotation.
#include "editor/EditorSteps.h"

#include "editor_state/Editor.h"
#include "host/CameraNatives.h"
#include "host/ControlNatives.h"
#include "host/HudNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/ScriptHudNatives.h"
#include "host/WorldNatives.h"

#include <cstdio>
#include <string>
#include <vector>

namespace editing {

namespace {

constexpr int kScenarioPointRoom = 1000;
constexpr int kScenarioPointQuery = 450;

void SetTextLook(float scale, bool centred) {
    game::hud::SetGameTextScale(0.0f, scale);
    game::hud::SetTextColour(255, 255, 255, 255);
    game::hud::SetGameTextCentre(centred);
    game::hud::SetGameTextEffect(25, 255, 0, 0, 255);
}

void DrawScenarioPoints(const Editor& editor) {
    const Vector3 at = game::camera::GetCameraPosition(editor.cameraHandle);
    std::vector<int> points(kScenarioPointRoom, 0);
    const int found = game::world::GetScenarioPointsInArea(at.x, at.y, at.z, 100.0f, points.data(),
                                                           kScenarioPointQuery);
    int shown = 0;
    for (int i = 0; i < found && i < kScenarioPointRoom; ++i) {
        const int point = points[static_cast<std::size_t>(i)];
        if (!game::world::DoesScenarioPointExist(point))
            continue;
        const Vector3 spot = game::map::ScenarioPointPosition(point);
        const float heading = game::world::GetScenarioPointHeading(point);
        game::hud::DrawWorldMarker(static_cast<GameHash>(0xD6445746u), spot.x, spot.y,
                                   spot.z + 1.0f, heading, 213, 0, 185, 0);
        ++shown;
    }
    SetTextLook(0.55f, true);
    game::hud::DisplayText(game::hud::MakeLiteralString(std::to_string(shown).c_str()), 0.5f, 0.5f);
}

void DrawCameraPosition(const Editor& editor) {
    game::hud::DrawScreenRect(0.58f, 0.008f, 0.595f, 0.1f, 0, 0, 0, 255);
    const Vector3 p = game::camera::GetCameraPosition(editor.cameraHandle);
    const Vector3 r = game::camera::GetCamRot(editor.cameraHandle, 0);
    char text[256];
    std::snprintf(text, sizeof text,
                  "~COLOR_GREEN~Position X:%f Y:%f Z:%f  |  Rotation X:%f Y:%f Z:%f", p.x, p.y, p.z,
                  r.x, r.y, r.z);
    SetTextLook(0.367f, true);
    game::hud::DisplayText(game::hud::MakeLiteralString(text), 0.585f, 0.01f);
    if (game::hud::IsGameControlJustReleased(game::world::HashString("INPUT_LOOK_BEHIND"))) {
        std::snprintf(text, sizeof text,
                      "AddCameraSplineNode(camera,%f,%f,%f,%f ,%f,%f, 2500,2,1);", p.x, p.y, p.z,
                      r.x, r.y, r.z);
        Logger::Write(Logger::Get(), Note, text);
    }
}

} // namespace

void DrawDebugReadouts(Editor& editor) {
    if (editor.showScenarioPoints)
        DrawScenarioPoints(editor);
    if (editor.showCameraPosition)
        DrawCameraPosition(editor);
}

} // namespace editing
