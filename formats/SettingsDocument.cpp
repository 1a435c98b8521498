#include "formats/SettingsDocument.h"

#include "formats/XmlNumbers.h"
#include "host/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// One value of an `Editor` element: 0 stands for "not found".
template <class T>
bool TakeOrDefault(std::optional<T> read, T fallback, T& field, const char* note,
                   ReadReport& report) {
    if (read && *read != 0) {
        field = *read;
        return true;
    }
    field = fallback;
    report.Add(Note, note);
    return false;
}

// The settings menu steps the field of view within these bounds; a value
// read from the file is brought into them too.
void ClampCameraFov(float& fov, ReadReport& report) {
    const float clamped = std::clamp(fov, kCameraFovMin, kCameraFovMax);
    if (clamped == fov)
        return;
    char text[128];
    std::snprintf(text, sizeof text, "|settings.xml - CameraFov %g is outside %g to %g. Using %g.",
                  static_cast<double>(fov), static_cast<double>(kCameraFovMin),
                  static_cast<double>(kCameraFovMax), static_cast<double>(clamped));
    report.Add(Warning, text);
    fov = clamped;
}

} // namespace

SettingsReading ReadSettingsDocument(tinyxml2::XMLError parsed,
                                     const tinyxml2::XMLDocument& document) {
    SettingsReading reading;
    ReadReport& report = reading.report;
    if (parsed != tinyxml2::XML_SUCCESS) {
        report.AddErrorBlock({"| Could not parse settings.xml",
                              "| Error code:" + std::to_string(static_cast<int>(parsed))});
        reading.values = EditorSettings{};
        report.windows.push_back("Could not find or parse the sttings.xml file! Please look at the "
                                 "log in Kestrin/log.txt for more information. Setting all values "
                                 "to default.");
        return reading;
    }
    // The root is the first node; a declaration or comment before it is
    // refused like a missing root rather than silently read as no settings.
    const tinyxml2::XMLNode* first = document.FirstChild();
    const tinyxml2::XMLElement* root = first != nullptr ? first->ToElement() : nullptr;
    if (root == nullptr) {
        reading.values = EditorSettings{};
        report.windows.push_back(
            "Failed to load settings.xml, the root is not correct. All values set to default.");
        report.Add(Error,
                   "# settings.xml could not be parsed because a root element is not found.");
        return reading;
    }

    const EditorSettings defaults;
    bool allFound = true;
    for (const tinyxml2::XMLElement* editor = root->FirstChildElement("Editor"); editor != nullptr;
         editor = editor->NextSiblingElement("Editor")) {
        EditorSettings values;
        allFound &= TakeOrDefault(FloatAttribute(*editor, "Cameraspeed"), defaults.cameraSpeed,
                                  values.cameraSpeed,
                                  "|settings.xml - Cameraspeed attribute not found. Setting "
                                  "default value.",
                                  report);
        allFound &= TakeOrDefault(FloatAttribute(*editor, "CameraFov"), defaults.cameraFov,
                                  values.cameraFov,
                                  "|settings.xml - CameraFov attribute not found. Setting default "
                                  "value.",
                                  report);
        ClampCameraFov(values.cameraFov, report);
        allFound &= TakeOrDefault(FloatAttribute(*editor, "RotationSpeed"),
                                  defaults.fineTuningSpeed, values.fineTuningSpeed,
                                  "|settings.xml - RotationSpeed attribute not found. Setting "
                                  "default value.",
                                  report);
        allFound &=
            TakeOrDefault(IntAttribute(*editor, "MenuKey"), defaults.menuKey, values.menuKey,
                          "|settings.xml - Menuswitchkey attribute not found. Setting "
                          "default value.",
                          report);
        reading.values = values;
    }
    if (!allFound)
        report.windows.push_back("While reading settings.xml one or more errors occured. More "
                                 "details can be found in: Kestrin/log.txt");
    return reading;
}

void BuildSettingsDocument(tinyxml2::XMLDocument& document, const EditorSettings& values) {
    tinyxml2::XMLElement* root = document.NewElement("Settings");
    document.InsertEndChild(root);
    tinyxml2::XMLElement* editor = document.NewElement("Editor");
    SetFloatAttribute(*editor, "Cameraspeed", values.cameraSpeed);
    if (values.cameraFov != 0)
        SetFloatAttribute(*editor, "CameraFov", values.cameraFov);
    else
        SetIntAttribute(*editor, "CameraFov", 50);
    SetFloatAttribute(*editor, "RotationSpeed", values.fineTuningSpeed);
    SetIntAttribute(*editor, "MenuKey", values.menuKey);
    root->InsertEndChild(editor);
}
