#include "menus/EditPedEntries.h"

#include "catalogues/PedTaskNames.h"
#include "catalogues/Weapons.h"
#include "editor/EditingSteps.h"
#include "editor_state/Editor.h"
#include "entities/PedOperations.h"
#include "entities/pPed.h"
#include "host/MapNatives.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "ui/AutoCompleteField.h"
#include "ui/InputState.h"
#include "ui/WidgetList.h"

#include <algorithm>
#include <memory>

namespace {

constexpr std::int32_t kLastTask = 4;
constexpr std::int32_t kLastGroup = 4;
constexpr float kScaleStep = 0.01f;

std::string TaskCaption(std::int32_t task) {
    if (auto name = PedTaskName(task))
        return std::string(*name);
    return "Task " + std::to_string(task);
}

// Takes every weapon and gives the ped the weapon of table row `number`,
// drawn, with 100 rounds; returns its label, or nothing for no such row.
std::string ArmWith(pPed& ped, std::int32_t number) {
    const WeaponRecord* weapon = FindWeapon(number);
    if (weapon == nullptr)
        return std::string();
    const GameHash hash = pedops::WeaponHash(*weapon);
    pedops::Arm(ped.handle, hash);
    ped.WeaponHash = hash;
    return std::string(weapon->Label);
}

void TakeAllWeapons(Handle ped) {
    game::map::RemoveAllPedWeapons(ped);
}

std::int32_t GameMoney(Handle ped) {
    return game::ped::GetPedMoney(ped);
}

void SetMoney(pPed& ped, std::int32_t amount) {
    ped.Money = amount;
    game::map::SetPedMoney(ped.handle, amount);
}

} // namespace

pPed* SelectedPedRecord() {
    return editing::FindPlacedPed(Editor::Get().selectedPed);
}

void TaskPed::Right() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr || ped->Task >= kLastTask)
        return;
    // A number from a map file below the table starts again at its first row.
    ped->Task = std::max(ped->Task + 1, 0);
    SetValue(TaskCaption(ped->Task));
}

void TaskPed::Left() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr || ped->Task <= 0)
        return;
    ped->Task = std::min(ped->Task - 1, kLastTask);
    SetValue(TaskCaption(ped->Task));
}

void Scenario::Activate() {
    EditorUI::InputState& input = EditorUI::InputState::Get();
    if (input.Busy())
        return;
    EditorUI::WidgetList::Get().Append(std::make_unique<EditorUI::AutoCompleteField>());
    input.BeginTextEntry();
    input.SetBusyUntilAcceptReleased();
}

void Scenario::Refresh() {
    if (const pPed* ped = SelectedPedRecord())
        value = ped->Scenario;
}

void SetPedGroup::Right() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr || ped->Group >= kLastGroup)
        return;
    value = ++ped->Group;
}

void SetPedGroup::Left() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr || ped->Group <= 0)
        return;
    value = --ped->Group;
}

void PedHandcuffed::Activate() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    const bool on = !ped->Handcuffed;
    game::map::SetPedHandcuffed(ped->handle, on);
    ped->Handcuffed = on;
    value = on;
}

void PedAnclesCuffed::Activate() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    ped->SetAnklecuffed(!ped->Anklecuffed);
    value = ped->Anklecuffed;
}

void PedDrunk::Activate() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    pedops::SetDrunk(*ped, !ped->Drunk);
    value = ped->Drunk;
}

void PedGravity::Activate() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    const bool on = !ped->Gravity;
    game::ped::SetPedGravity(ped->handle, on);
    ped->Gravity = on;
    value = on;
}

void PedDropWeaponOnDeath::Activate() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    const bool on = !ped->DropWeaponOnDeath;
    game::ped::SetPedDropsWeaponsWhenDead(ped->handle, on);
    ped->DropWeaponOnDeath = on;
    value = on;
}

void PedScale::Right() {
    if (pPed* ped = SelectedPedRecord()) {
        ped->Scale += kScaleStep;
        game::map::SetPedScale(ped->handle, ped->Scale);
        value = ped->Scale;
    }
}

void PedScale::Left() {
    if (pPed* ped = SelectedPedRecord()) {
        ped->Scale -= kScaleStep;
        game::map::SetPedScale(ped->handle, ped->Scale);
        value = ped->Scale;
    }
}

void SetPedWeapon::Right() {
    pPed* ped = SelectedPedRecord();
    const auto last = static_cast<std::int32_t>(WeaponTable.size()) - 1;
    if (ped == nullptr || ped->Weapon >= last)
        return;
    TakeAllWeapons(ped->handle);
    ped->Weapon = std::max(ped->Weapon + 1, 0);
    SetValue(ArmWith(*ped, ped->Weapon));
}

void SetPedWeapon::Left() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr || ped->Weapon <= -1)
        return;
    TakeAllWeapons(ped->handle);
    const auto last = static_cast<std::int32_t>(WeaponTable.size()) - 1;
    ped->Weapon = std::min(ped->Weapon - 1, last);
    // Unarmed keeps the last weapon's hash: only an armed ped is re-armed.
    SetValue(ped->Weapon == -1 ? std::string("unarmed") : ArmWith(*ped, ped->Weapon));
}

void SetPedMoney::Right() {
    if (pPed* ped = SelectedPedRecord()) {
        const std::int32_t amount = GameMoney(ped->handle) + 1;
        SetMoney(*ped, amount);
        value = amount;
    }
}

void SetPedMoney::Left() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    const std::int32_t money = GameMoney(ped->handle);
    if (money <= 0)
        return;
    SetMoney(*ped, money - 1);
    value = money - 1;
}

void SetPedConfigFlag::Right() {
    if (pPed* ped = SelectedPedRecord())
        value = ++ped->ConfigFlag;
}

void SetPedConfigFlag::Left() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr || ped->ConfigFlag <= 0)
        return;
    value = --ped->ConfigFlag;
}

void SetPedConfigFlag::Activate() {
    EditorUI::InputState& input = EditorUI::InputState::Get();
    if (input.Busy())
        return;
    if (pPed* ped = SelectedPedRecord()) {
        const bool on = game::entity::GetPedConfigFlag(ped->handle, ped->ConfigFlag);
        game::entity::SetPedConfigFlag(ped->handle, ped->ConfigFlag, !on);
        ShowStatus(on ? "false" : "true");
    }
    input.SetBusyUntilAcceptReleased();
}

void DeletePed::Activate() {
    Editor& editor = Editor::Get();
    if (!pedops::DeletePlaced(editor.selectedPed))
        return;
    editor.selectedPed = 0;
    // The main loop's next pass closes "Edit Ped" (a ped menu left in idle
    // mode), then serves the pop request: the menu under it closes too (the
    // "Edit ped" list the ped was chosen from, the catalogue it was placed
    // from or the hub the crosshair selected it over; never the main menu).
    editor.EndSelection(&PropertyMenuFlags::ped, MenuPops::One, SelectionPrompts::AcceptDelete);
}
