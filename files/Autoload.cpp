#include "files/Autoload.h"

#include "files/ListFiles.h"
#include "files/LoadMap.h"
#include "host/Log.h"

void LoadAutoloadMaps() {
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
        bool loaded = LoadMap(path);
        Logger::Write(log, Note, loaded ? "| Load successfull." : "| Load failed.");
    }
}
