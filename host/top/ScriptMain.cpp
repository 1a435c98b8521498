#include "host/top/ScriptMain.h"

#include "files/ListFiles.h"
#include "host/Log.h"
#include "host/top/MainLoop.h"
#include "platform/System.h"

#include <cstdlib>

namespace {
const std::string kDashes = "-------------------------------------------------";

void Autoload() {
    Logger& log = Logger::Get();
    std::vector<std::string> names = ListFiles("Kestrin/Maps/Autoload");
    if (names.empty()) {
        Logger::Write(log, Note, "| No map found in Autoload folder.");
        return;
    }
    Logger::Write(log, Note, "| Autoload file found");
    for (const std::string& name : names) {
        std::string path = "Kestrin/Maps/Autoload/" + name;
        Logger::Write(log, Note, "| Loading map :", path);
    }
}
} // namespace

void StartUp() {
    Logger& log = Logger::Get();
    Logger::Write(log, Note, kDashes);
    Logger::Write(log, Note, "| Starting Kestrin (Build 0115 Version 0.1.6.1)");
    Logger::Write(log, Note, kDashes);
    Logger::Write(log, Note, "| Loading editor settings");
    std::srand(platform::GetTickCount());
    Autoload();
}

void ScriptMain() {
    StartUp();
    MainLoop();
}
