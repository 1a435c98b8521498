#pragma once
// The main loop's steps that work on the menus and the windows, in the order
// the pass runs them.

namespace EditorUI {
class MenuManager;
}

namespace menusteps {

// Draws and updates the open windows.
void RunWindows();
// Closes "Edit Ped" once the editor is back to idle.
void CloseEditPedWhenIdle(EditorUI::MenuManager& menus);
// While a menu is open: the "Map Saved" card after a save, the main menu's
// help line, the animal pictures and the settings icon.
void ShowMenuExtras(EditorUI::MenuManager& menus);
// The timed notice text (a failed save writes "Save Failed!"): drawn in red
// above the centre of the screen until its expiry, then cleared.
void ShowTimedNotice();
// Serves the pop-one and pop-two requests; while the editor is open they
// never take the last open menu.
void ServePopRequests(EditorUI::MenuManager& menus);
// A search confirmed with Return: its hits open "Results"; no hit tints the
// field and keeps it open.
void RunSearchRequest(EditorUI::MenuManager& menus);
// Tab held in idle mode with a menu open opens the search field.
void OpenSearchFieldOnTab(EditorUI::MenuManager& menus);
// The game's menu-scroll controls move the highlight while the editor is open.
void ScrollWithControls(EditorUI::MenuManager& menus);
// The Num Lock toast: shown once while Num Lock is off, closed when it is on.
void WatchNumLock();

} // namespace menusteps
