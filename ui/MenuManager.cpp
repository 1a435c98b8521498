#include "ui/MenuManager.h"

#include "ui/UiDraw.h"

#include "host/Ticks.h"
#include "platform/System.h"

#include <algorithm>

namespace EditorUI {

namespace {

constexpr std::uint32_t kStatusMs = 1000;

} // namespace

Menu* MenuManager::Register(std::unique_ptr<Menu> menu) {
    Menu* raw = menu.get();
    if (raw == nullptr || IsRegistered(raw))
        return raw;
    raw->manager = this;
    menus_.push_back(std::move(menu));
    return raw;
}

bool MenuManager::IsRegistered(const Menu* menu) const {
    return std::any_of(menus_.begin(), menus_.end(),
                       [menu](const auto& m) { return m.get() == menu; });
}

void MenuManager::OpenMenu(Menu* menu) {
    if (menu != nullptr && IsRegistered(menu))
        stack_.push_back(menu);
}

Menu* MenuManager::GetTopMenu() const {
    return stack_.empty() ? nullptr : stack_.back();
}

void MenuManager::Pop() {
    if (!stack_.empty())
        stack_.pop_back();
}

void MenuManager::ShowStatus(const std::string& text) {
    statusText_ = text;
    statusTick_ = platform::GetTickCount();
    statusMs_ = kStatusMs;
}

void MenuManager::Tick() {
    if (Menu* top = GetTopMenu())
        top->Draw();

    const std::uint32_t now = platform::GetTickCount();
    if (!ticks::Elapsed(now, statusTick_, statusMs_)) {
        SetTextScale(0.55f, 0.55f);
        SetTextRgba({255, 255, 255, 255});
        SetTextCentre(true);
        SetTextEffectNone();
        DrawPlainText(statusText_, 0.5f, 0.5f);
    }

    if (ticks::Elapsed(now, inputTick_, inputDelayMs_)) {
        if (Menu* top = GetTopMenu()) {
            const int delay = top->HandleInput();
            if (delay > 0) {
                inputTick_ = now;
                inputDelayMs_ = static_cast<std::uint32_t>(delay);
            }
        }
    }

    // By index: nothing here should register a menu, but a refresh that did
    // must not leave this loop on a moved vector.
    for (std::size_t m = 0; m < menus_.size(); ++m) {
        Menu& menu = *menus_[m];
        for (std::size_t e = 0; e < menu.entries.size(); ++e)
            menu.entries[e]->Refresh();
    }
}

} // namespace EditorUI
