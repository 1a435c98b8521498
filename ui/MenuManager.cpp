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
    ++stackVersion_;
    return raw;
}

Menu* MenuManager::RegisterTransient(std::unique_ptr<Menu> menu, const Menu* partOf) {
    Menu* raw = menu.get();
    if (raw == nullptr || IsRegistered(raw))
        return raw;
    const Menu* group = raw;
    if (partOf != nullptr)
        group = partOf->releaseGroup != nullptr ? partOf->releaseGroup : partOf;
    raw->releaseGroup = group;
    ++transientCount_;
    return Register(std::move(menu));
}

bool MenuManager::IsRegistered(const Menu* menu) const {
    return std::any_of(menus_.begin(), menus_.end(),
                       [menu](const auto& m) { return m.get() == menu; });
}

void MenuManager::OpenMenu(Menu* menu) {
    if (menu != nullptr && IsRegistered(menu)) {
        stack_.push_back(menu);
        ++stackVersion_;
    }
}

Menu* MenuManager::GetTopMenu() const {
    return stack_.empty() ? nullptr : stack_.back();
}

void MenuManager::Pop() {
    if (!stack_.empty()) {
        stack_.pop_back();
        ++stackVersion_;
    }
}

void MenuManager::ShowStatus(const std::string& text) {
    statusText_ = text;
    statusTick_ = platform::GetTickCount();
    statusMs_ = kStatusMs;
}

void MenuManager::Tick() {
    RefreshTop();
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

    // The keys may have opened or closed menus: a menu that came on top is
    // refreshed whole before it is first drawn, and no entry code runs below
    // this point, so releasing menus cannot pull one from under its caller.
    RefreshTop();
    ReleaseClosedMenus();
}

void MenuManager::RefreshTop() {
    Menu* top = GetTopMenu();
    if (top == nullptr)
        return;
    // By index: a refresh that registered a menu must not leave this loop on
    // a moved vector.
    std::size_t first = 0;
    std::size_t end = top->entries.size();
    if (refreshedVersion_ == stackVersion_) {
        first = static_cast<std::size_t>(top->Cursor().page * kRowsPerPage);
        end = std::min(end, first + static_cast<std::size_t>(kRowsPerPage));
    }
    refreshedVersion_ = stackVersion_;
    for (std::size_t e = first; e < end && e < top->entries.size(); ++e)
        top->entries[e]->Refresh();
}

void MenuManager::ReleaseClosedMenus() {
    if (transientCount_ == 0)
        return;
    std::vector<const Menu*> openGroups;
    for (const Menu* menu : stack_)
        if (menu->releaseGroup != nullptr)
            openGroups.push_back(menu->releaseGroup);
    const auto released = std::erase_if(menus_, [&openGroups](const std::unique_ptr<Menu>& menu) {
        return menu->releaseGroup != nullptr && std::find(openGroups.begin(), openGroups.end(),
                                                          menu->releaseGroup) == openGroups.end();
    });
    if (released > 0) {
        transientCount_ -= released;
        ++stackVersion_;
    }
}

} // namespace EditorUI
