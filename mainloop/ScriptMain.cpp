#include "mainloop/ScriptMain.h"

#include "files/Autoload.h"
#include "files/SettingsFile.h"
#include "host/Log.h"
#include "mainloop/MainLoop.h"
#include "platform/System.h"

#include <cstdlib>

namespace {
const std::string kDashes = "-------------------------------------------------";

} // namespace

void StartUp() {
    Logger& log = Logger::Get();
    Logger::Write(log, Note, kDashes);
    Logger::Write(log, Note, "| Starting Kestrin (Build 0115 Version 0.1.6.1)");
    Logger::Write(log, Note, kDashes);
    Logger::Write(log, Note, "| Loading editor settings");
    LoadSettings();
    std::srand(platform::GetTickCount());
    LoadAutoloadMaps();
}

void ScriptMain() {
    StartUp();
    MainLoop();
}
