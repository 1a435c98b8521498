#include "files/SettingsFile.h"

#include "editor_state/Editor.h"
#include "files/DeliverReport.h"
#include "formats/DocumentFile.h"
#include "formats/SafeSave.h"
#include "formats/SettingsDocument.h"
#include "host/Log.h"

namespace {
const char* const kSettingsPath = "Kestrin/settings.xml";
} // namespace

void LoadSettings() {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = LoadDocumentFile(document, kSettingsPath);
    SettingsReading reading = ReadSettingsDocument(parsed, document);
    if (reading.values) {
        Editor& editor = Editor::Get();
        editor.cameraSpeed = reading.values->cameraSpeed;
        editor.cameraFov = reading.values->cameraFov;
        editor.fineTuningSpeed = reading.values->fineTuningSpeed;
        editor.menuKey = reading.values->menuKey;
    }
    DeliverReport(reading.report);
}

void SaveSettings(float cameraSpeed) {
    const Editor& editor = Editor::Get();
    EditorSettings values;
    values.cameraSpeed = cameraSpeed;
    values.cameraFov = editor.cameraFov;
    values.fineTuningSpeed = editor.fineTuningSpeed;
    values.menuKey = editor.menuKey;
    tinyxml2::XMLDocument document;
    BuildSettingsDocument(document, values);
    tinyxml2::XMLError saved = SaveDocumentReplacing(document, kSettingsPath);
    if (saved != tinyxml2::XML_SUCCESS)
        Logger::Write(Logger::Get(), Error, "Could not save editor settings, error code: ",
                      static_cast<std::int32_t>(saved));
}
