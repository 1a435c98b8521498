#pragma once
// Every registered menu and the stack of open menus. Only the top menu is
// drawn and takes keys. The manager owns every registered menu.
#include "ui/Menu.h"
#include "ui/MenuBack.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace EditorUI {

class MenuManager {
public:
    // Registers the menu (once; a second registration does nothing) and
    // returns it. The manager owns it from now on.
    Menu* Register(std::unique_ptr<Menu> menu);
    // Registers a menu built for one opening ("Results", "Maps", property
    // menus, lists). It is released, destroyed and forgotten, at the end of
    // the first Tick that finds it off the stack, together with the menus
    // registered as part of it (`partOf`: the menu whose opening built them,
    // such as the submenus a property menu builds with it). Until then it is
    // an ordinary registered menu.
    Menu* RegisterTransient(std::unique_ptr<Menu> menu, const Menu* partOf = nullptr);
    bool IsRegistered(const Menu* menu) const;

    // Pushes the menu when it is registered; otherwise nothing.
    void OpenMenu(Menu* menu);
    // The top menu, or nullptr when none is open.
    Menu* GetTopMenu() const;
    // Removes the top menu when one is open.
    void Pop();
    void CloseAll() {
        stack_.clear();
        ++stackVersion_;
    }
    bool AnyOpen() const { return !stack_.empty(); }
    const std::vector<Menu*>& Stack() const { return stack_; }
    const std::vector<std::unique_ptr<Menu>>& Menus() const { return menus_; }

    // Once per frame: refreshes the top menu, draws it and the status text,
    // handles its keys outside the input delay, then releases the transient
    // menus that are off the stack. Only what is shown is refreshed: every
    // entry of a menu when it comes on top, then the rows of its current
    // page each frame; menus under it are refreshed when they are on top
    // again.
    void Tick();

    // Shows a centred message for 1000 ms.
    void ShowStatus(const std::string& text);
    const std::string& StatusText() const { return statusText_; }
    // The tick from which the top menu takes keys again.
    std::uint32_t NextInputTick() const { return inputTick_ + inputDelayMs_; }

    // What Back does to a placement in progress (ui/MenuBack.h): the
    // editor's CancelPlacement, set by the main loop; empty, Back leaves a
    // placement as it is.
    PlacementCanceller cancelPlacement;

private:
    void RefreshTop();
    void ReleaseClosedMenus();

    std::vector<std::unique_ptr<Menu>> menus_;
    std::vector<Menu*> stack_;
    // Changes whenever the stack or the set of menus changes; the top menu
    // is refreshed whole when it differs from the last refresh's.
    std::uint64_t stackVersion_ = 1;
    std::uint64_t refreshedVersion_ = 0;
    std::size_t transientCount_ = 0;
    // The last handled key and the delay it set; the status text's start
    // and how long it shows (0 before the first).
    std::uint32_t inputTick_ = 0;
    std::uint32_t inputDelayMs_ = 0;
    std::string statusText_;
    std::uint32_t statusTick_ = 0;
    std::uint32_t statusMs_ = 0;
};

} // namespace EditorUI
