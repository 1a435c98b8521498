// A player at the keyboard of the simulated game, with the game's folder as
// it is after unpacking the package: keys go down for a few frames and up,
// with time for the menus' input delay after each.
#pragma once

#include "mainloop/Entry.h"
#include "platform/KeyCodes.h"
#include "sim/Host.h"
#include "sim/ScreenReader.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace apptest {

// Fills `gameDir`/Kestrin with the package's files, as unpacking it does.
inline void CopyPackage(const std::filesystem::path& gameDir) {
    std::filesystem::copy(std::filesystem::path(KESTRIN_SOURCE_DIR) / "package" / "Kestrin",
                          gameDir / "Kestrin",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

class PackagePlayer {
public:
    explicit PackagePlayer(std::uint32_t modelLoadMs = 48)
        : PackagePlayer([modelLoadMs] {
              sim::HostOptions options;
              options.modelLoadMs = modelLoadMs;
              return options;
          }()) {}
    explicit PackagePlayer(const sim::HostOptions& options) {
        host = std::make_unique<sim::Host>(options);
        host->streaming().assumeAllKnown = true;
        // Without the package's files the editor opens behind its "missing
        // file" windows, which hold the keys until OK is held.
        CopyPackage(host->WorkDir());
        host->StartLibrary(DllMain);
        host->RunFrames(2);
    }
    void Press(int vk) {
        host->KeyDown(vk);
        host->RunFrames(3);
        host->KeyUp(vk);
        host->RunFor(300);
    }
    void Type(const std::string& text) {
        for (char c : text)
            Press(c);
    }
    sim::MenuView Menu() const { return sim::ReadScreen(host->LastFrame()).menu; }
    std::string Highlighted() const {
        sim::MenuView m = Menu();
        return m.highlighted < 0 ? "" : m.rows[static_cast<std::size_t>(m.highlighted)].caption;
    }
    // Down the menu to the row, as a player would with the arrow key.
    bool HighlightRow(const std::string& caption) {
        while (Highlighted() != caption && host->Frame() < 5000)
            Press(platform::kVkDown);
        return Highlighted() == caption;
    }

    std::unique_ptr<sim::Host> host;
};

} // namespace apptest
