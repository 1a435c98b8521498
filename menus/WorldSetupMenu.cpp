#include "menus/WorldSetupMenu.h"

#include "menus/BoundedStep.h"
#include "menus/MenuBuild.h"

#include "catalogues/DoorLockModels.h"
#include "catalogues/WeatherTypes.h"
#include "editor_state/Editor.h"
#include "host/MapNatives.h"
#include "host/WorldNatives.h"
#include "host/WorldSetupNatives.h"

#include <string>

namespace {

constexpr std::int32_t kSnowMax = 3;
constexpr int kDoorsUnlocked = 0;
constexpr int kDoorsLocked = 2;

WorldSettings& World() {
    return *Editor::Get().worldSettings;
}

std::int32_t LastWeatherRow() {
    return static_cast<std::int32_t>(WeatherTypeNames.size()) - 1;
}

void SetWeatherRow(std::int32_t row) {
    const auto name = WeatherTypeName(row);
    if (!name)
        return;
    game::world::SetWeatherType(game::world::HashString(std::string(*name).c_str()));
}

} // namespace

EditorUI::Menu* BuildWorldSetupMenu(EditorUI::MenuManager& manager) {
    const WorldSettings& world = World();
    EditorUI::Menu* time = BuildTimeMenu(manager);
    EditorUI::Menu* imaps = BuildImapsMenu(manager);
    EditorUI::Menu* menu = menubuild::PlainMenu(manager, "World setup");
    menu->Add(std::make_unique<MenuSetSnowCoverage>("Snow Coverage"))->value = world.SnowCoverage;
    menu->Add(std::make_unique<SetGuarmaHorizonState>("Guarma Horizon"))->value =
        world.Guarmahorizon;
    menu->Add(std::make_unique<SetTrains>("No Trains"))->value = world.NoTrains;
    menu->Add(std::make_unique<SetNoPeds>("No ambient peds / vehicles"))->value = world.DisablePeds;
    menu->Add(std::make_unique<WeatherString>("Weather"))->SetValue("default");
    menubuild::AddSubmenu(*menu, "Time", time);
    menu->Add(std::make_unique<SetDoorsStatus>("Unlock / Lock all doors"))->value =
        world.doorsLocked;
    menubuild::AddSubmenu(*menu, "IMAPS", imaps);
    return menu;
}

void MenuSetSnowCoverage::Right() {
    std::int32_t& level = World().SnowCoverage;
    if (auto next = menustep::Up(level, 0, kSnowMax)) {
        level = *next;
        game::world::SetSnowCoverage(level);
    }
    value = level;
}

void MenuSetSnowCoverage::Left() {
    std::int32_t& level = World().SnowCoverage;
    if (auto next = menustep::Down(level, 0, kSnowMax)) {
        level = *next;
        game::world::SetSnowCoverage(level);
    }
    value = level;
}

void MenuSetSnowCoverage::Refresh() {
    value = World().SnowCoverage;
}

void SetGuarmaHorizonState::Activate() {
    bool& on = World().Guarmahorizon;
    on = !on;
    game::world::ApplyGuarmaHorizon(on);
    value = on;
}

void SetGuarmaHorizonState::Refresh() {
    value = World().Guarmahorizon;
}

void SetTrains::Activate() {
    bool& noTrains = World().NoTrains;
    noTrains = !noTrains;
    if (noTrains)
        game::world::RemoveAllTrains();
    value = noTrains;
}

void SetTrains::Refresh() {
    value = World().NoTrains;
}

namespace {

// Shows the weather the index names: back to the game's own for the
// no-weather index (reached only from an index outside the table), else the
// table's row, which a step to the left also holds.
void ShowWeather(std::int32_t weather, bool holdRow) {
    if (weather == NoWeatherIndex) {
        game::worldsetup::SetWeatherTypeHeld(false);
        game::map::ClearWeatherOverride();
        game::map::CommitWeatherChange();
        return;
    }
    game::map::ClearWeatherOverride();
    SetWeatherRow(weather);
    game::map::CommitWeatherChange();
    if (holdRow)
        game::worldsetup::SetWeatherTypeHeld(true);
}

} // namespace

void WeatherString::Right() {
    std::int32_t& weather = World().Weather;
    if (auto next = menustep::Up(weather, NoWeatherIndex, LastWeatherRow())) {
        weather = *next;
        ShowWeather(weather, false);
    }
}

void WeatherString::Left() {
    std::int32_t& weather = World().Weather;
    if (auto next = menustep::Down(weather, NoWeatherIndex, LastWeatherRow())) {
        weather = *next;
        ShowWeather(weather, true);
    }
}

void WeatherString::Refresh() {
    const auto name = WeatherTypeName(World().Weather);
    value = name ? std::string(*name) : std::string("Default");
}

void SetDoorsStatus::Activate() {
    bool& locked = World().doorsLocked;
    const int state = locked ? kDoorsUnlocked : kDoorsLocked;
    for (std::string_view model : DoorLockModels)
        game::worldsetup::SetDoorStateOfModel(game::world::HashString(std::string(model).c_str()),
                                              state);
    locked = !locked;
    value = locked;
}

void SetDoorsStatus::Refresh() {
    value = World().doorsLocked;
}
