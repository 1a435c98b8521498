#include "menus/EditPedEntries.h"

#include "catalogues/PedTaskNames.h"
#include "catalogues/Weapons.h"
#include "editor/EditingSteps.h"
#include "editor_state/Editor.h"
#include "entities/pPed.h"
#include "host/NativeInvoke.h"
#include "host/PedNatives.h"
#include "host/PromptManager.h"
#include "host/WorldNatives.h"
#include "ui/AutoCompleteField.h"
#include "ui/WidgetList.h"

#include <algorithm>
#include <memory>

using native::Invoke;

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
    const GameHash hash = HashString(WeaponGameName(*weapon).c_str());
    GivePedWeapon(ped.handle, hash);
    Invoke(0x14E56BC5B5DB6A19, ped.handle, hash, 100);
    SetPedCurrentWeapon(ped.handle, hash);
    ped.WeaponHash = hash;
    return std::string(weapon->Label);
}

void TakeAllWeapons(Handle ped) {
    Invoke(0xF25DF915FA38C5F3, ped, 1, 1);
}

std::int32_t GameMoney(Handle ped) {
    return Invoke<std::int32_t>(0x3F69145BBA87BAE7, ped);
}

void SetMoney(pPed& ped, std::int32_t amount) {
    ped.Money = amount;
    Invoke(0xA9C8960E8684C1B5, ped.handle, amount);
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
    Editor& editor = Editor::Get();
    if (editor.busy)
        return;
    EditorUI::WidgetList::Get().Append(std::make_unique<EditorUI::AutoCompleteField>());
    editor.textEntry = true;
    editor.busy = true;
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
    Invoke(0xDF1AF8B5D56542FA, ped->handle, on, 0);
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
    const bool on = !ped->Drunk;
    Invoke(0x89F5E7ADECCCB49C, ped->handle, on ? "very_drunk" : "normal");
    Invoke(0x95D2D383D5396B8A, ped->handle, on);
    ped->Drunk = on;
    value = on;
}

void PedGravity::Activate() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    const bool on = !ped->Gravity;
    Invoke(0x9FF447B6B6AD960A, ped->handle, on);
    ped->Gravity = on;
    value = on;
}

void PedDropWeaponOnDeath::Activate() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    const bool on = !ped->DropWeaponOnDeath;
    Invoke(0x476AE72C1D19D1A8, ped->handle, on);
    ped->DropWeaponOnDeath = on;
    value = on;
}

void PedScale::Right() {
    if (pPed* ped = SelectedPedRecord()) {
        ped->Scale += kScaleStep;
        Invoke(0x25ACFC650B65C538, ped->handle, ped->Scale);
        value = ped->Scale;
    }
}

void PedScale::Left() {
    if (pPed* ped = SelectedPedRecord()) {
        ped->Scale -= kScaleStep;
        Invoke(0x25ACFC650B65C538, ped->handle, ped->Scale);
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
    Editor& editor = Editor::Get();
    if (editor.busy)
        return;
    if (pPed* ped = SelectedPedRecord()) {
        const bool on = Invoke<bool>(0x7EE53118C892B513, ped->handle, ped->ConfigFlag, 0);
        Invoke(0x1913FE4CBF41C463, ped->handle, ped->ConfigFlag, on ? 0 : 1);
        ShowStatus(on ? "false" : "true");
    }
    editor.busy = true;
}

void DeletePed::Activate() {
    Editor& editor = Editor::Get();
    const auto it = std::find_if(PlacedPeds.begin(), PlacedPeds.end(),
                                 [&](const pPed& p) { return p.handle == editor.selectedPed; });
    if (it == PlacedPeds.end())
        return;
    PlacedPeds.erase(it);
    DeletePedEntity(&editor.selectedPed);
    PromptManager& prompts = PromptManager::Get();
    prompts.Hide("AcceptObject");
    prompts.Hide("DeleteObject");
    editor.selectedPed = 0;
    editor.propertyMenuOpen.ped = false;
    editor.mode = ModeIdle;
    // The main loop closes "Edit Ped" on its next pass, as for any ped
    // menu left in idle mode; a pop request as well would close the menu
    // under it too.
}
