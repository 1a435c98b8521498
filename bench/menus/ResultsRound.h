// What the menu benchmarks share: a new frame of the simulated game, and one
// "Results" opening as the main loop makes it.
#pragma once

#include "menus/Search.h"
#include "sim/Host.h"
#include "ui/MenuManager.h"

namespace benchmenus {

// A new frame of the simulated game: its draws, texts and record of native
// calls start empty, so only the editor's own memory is measured.
inline void NewSimFrame(sim::Host& host) {
    host.CurrentFrame() = sim::FrameDraws{};
    host.texts().BeginFrame();
    host.journal().Clear();
}

// The search, the menu pushed and shown, then closed and released at the
// next frame.
inline void OpenAndCloseResults(sim::Host& host, EditorUI::MenuManager& manager,
                                const char* query) {
    manager.OpenMenu(BuildResultsMenu(manager, query));
    NewSimFrame(host);
    manager.Tick();
    manager.Pop();
    NewSimFrame(host);
    manager.Tick();
}

} // namespace benchmenus
