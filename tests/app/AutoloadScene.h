// The editor in the simulated game with the package's files and a map in
// Autoload with its scripts: start-up loads the map, and the editor stays
// closed, so the placed entities' scripts run every frame.
#pragma once

#include "PackagePlayer.h"

#include "app/EditorStatus.h"
#include "app/TerminalView.h"
#include "mainloop/Entry.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

inline std::string Signed(const char* model) {
    return std::to_string(static_cast<std::int32_t>(sim::Joaat(model)));
}

// A map element of that kind and model at `at`, carrying `script`.
inline std::string Placed(const char* element, const char* model, sim::Vec3 at,
                          const char* script) {
    char position[128];
    std::snprintf(position, sizeof position,
                  " Position_x=\"%g\" Position_y=\"%g\" Position_z=\"%g\" Rotation_x=\"0\" "
                  "Rotation_y=\"0\" Rotation_z=\"0\"",
                  static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
    return std::string("  <") + element + " Hash=\"" + Signed(model) + "\"" + position +
           " Script=\"" + script + "\"/>\n";
}

// The editor in the simulated game with the package's files, a map in
// Autoload and its scripts, run until the map has loaded; the editor stays
// closed, so the scripts run every frame.
class AutoloadScene {
public:
    AutoloadScene(const std::string& map,
                  const std::vector<std::pair<std::string, std::string>>& scripts) {
        sim::HostOptions options;
        options.modelLoadMs = 0;
        host = std::make_unique<sim::Host>(options);
        host->streaming().assumeAllKnown = true;
        CopyPackage(host->WorkDir());
        host->WriteFile("Kestrin/Maps/Autoload/live.xml", "<Map>\n" + map + "</Map>\n");
        for (const auto& [name, text] : scripts)
            host->WriteFile("Kestrin/scripts/" + name, text);
        host->StartLibrary(DllMain);
        for (int i = 0; i < 5000 && !Logged("[Note] | Load successfull."); i += 10)
            host->RunFrames(10);
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : host->LogLines())
            if (l == line)
                return true;
        return false;
    }
    std::vector<std::string> View() const {
        return BuildTerminalView(*host, ReadEditorStatus(), false);
    }
    const sim::Entity& Entity(std::int32_t handle) const { return *host->world().Find(handle); }
    sim::Vec3 Camera() const { return host->cameras().gameplayPosition; }

    std::unique_ptr<sim::Host> host;
};

} // namespace apptest
