// The debug read-outs the settings menu switches on: the scenario points
// around the camera and the camera's position and rotation.
#include "editor/EditorSteps.h"

#include "editor_state/Editor.h"
#include "host/CameraNatives.h"
#include "host/ControlNatives.h"
#include "host/HudNatives.h"
#include "host/Log.h"
#include "host/NativeInvoke.h"
#include "host/WorldNatives.h"

#include <cstdio>
#include <string>
#include <vector>

using native::Invoke;

namespace editing {

namespace {

constexpr int kScenarioPointRoom = 1000;
constexpr int kScenarioPointQuery = 450;

void SetTextLook(float scale, bool centred) {
    Invoke(0x4170B650590B3B00, 0.0f, scale);
    SetTextColour(255, 255, 255, 255);
    Invoke(0xBE5261939FBECB8C, centred ? 1 : 0);
    Invoke(0x1BE39DBAA7263CA5, 25, 255, 0, 0, 255);
}

void DrawScenarioPoints(const Editor& editor) {
    const Vector3 at = GetCameraPosition(editor.cameraHandle);
    std::vector<int> points(kScenarioPointRoom, 0);
    const int found =
        GetScenarioPointsInArea(at.x, at.y, at.z, 100.0f, points.data(), kScenarioPointQuery);
    int shown = 0;
    for (int i = 0; i < found && i < kScenarioPointRoom; ++i) {
        const int point = points[static_cast<std::size_t>(i)];
        if (!Invoke<bool>(0x841475AC96E794D1, point))
            continue;
        const Vector3 p = Invoke<Vector3>(0xA8452DD321607029, point, 1);
        const float v = Invoke<float>(0xB93EA7184BAA85C3, point, 1);
        Invoke(0x2A32FAA57B937173, static_cast<GameHash>(0xD6445746u), p.x, p.y, p.z + 1.0f, v,
               0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.9f, 255, 213, 0, 185, 0, 0, 2, 0, 0, 0,
               0);
        ++shown;
    }
    SetTextLook(0.55f, true);
    DisplayText(MakeLiteralString(std::to_string(shown).c_str()), 0.5f, 0.5f);
}

void DrawCameraPosition(const Editor& editor) {
    DrawScreenRect(0.58f, 0.008f, 0.595f, 0.1f, 0, 0, 0, 255);
    const Vector3 p = GetCameraPosition(editor.cameraHandle);
    const Vector3 r = Invoke<Vector3>(0x9BF96B57254E7889, editor.cameraHandle, 0);
    char text[256];
    std::snprintf(text, sizeof text,
                  "~COLOR_GREEN~Position X:%f Y:%f Z:%f  |  Rotation X:%f Y:%f Z:%f", p.x, p.y, p.z,
                  r.x, r.y, r.z);
    SetTextLook(0.367f, true);
    DisplayText(MakeLiteralString(text), 0.585f, 0.01f);
    if (Invoke<bool>(0x50F940259D3841E6, 0, HashString("INPUT_LOOK_BEHIND"))) {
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
