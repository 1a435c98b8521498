#include "menus/FaceEmotionMenus.h"

#include "host/MapNatives.h"
#include "host/ScriptSpawningNatives.h"
#include "menus/EditPedEntries.h"

#include "catalogues/FaceFeatureLabels.h"
#include "editor_state/Editor.h"
#include "entities/pPed.h"
#include "host/PedNatives.h"

#include <array>
#include <memory>

using EditorUI::Menu;
using EditorUI::MenuManager;
namespace {

constexpr float kFeatureStep = 0.1f;

constexpr std::array<const char*, 10> kEmotionalStates{
    "Default_Angry",   "Default_Sad",   "Default_Brave",  "Default_Curious", "Default_Cautious",
    "Default_Nervous", "Default_Panic", "Default_Scared", "Default_Shocked", "Drunk_Extreme"};

float FaceFeature(Handle ped, std::uint32_t id) {
    return game::map::GetPedFaceFeature(ped, id);
}

bool HasEmotionalState(Handle ped, const std::string& name) {
    return game::ped::HasPedEmotionalPresetLoaded(ped, name.c_str());
}

} // namespace

void SetFaceFeature::Step(float by) {
    const FaceFeatureLabel* row = FindFaceFeatureLabel(caption);
    const pPed* ped = SelectedPedRecord();
    if (row == nullptr || ped == nullptr)
        return;
    const float next = FaceFeature(ped->handle, row->FeatureId) + by;
    value = next;
    game::ped::SetPedFaceFeature(ped->handle, static_cast<int>(row->FeatureId), next);
    game::ped::RefreshPedOutfit(ped->handle);
}

void SetFaceFeature::Right() {
    Step(kFeatureStep);
}

void SetFaceFeature::Left() {
    Step(-kFeatureStep);
}

void SetFaceFeature::Activate() {
    const FaceFeatureLabel* row = FindFaceFeatureLabel(caption);
    const pPed* ped = SelectedPedRecord();
    if (row == nullptr || ped == nullptr)
        return;
    game::ped::SetPedFaceFeature(ped->handle, row->FeatureId, 0.0f);
    game::ped::RefreshPedOutfit(ped->handle);
    value = 0.0f;
}

SetEmotionalState::SetEmotionalState(std::string name) : MenuItemSwitchable(std::move(name)) {
    if (const pPed* ped = SelectedPedRecord())
        value = HasEmotionalState(ped->handle, caption);
}

void SetEmotionalState::Activate() {
    const pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    // The game's word, not the box's: a script may have changed it since.
    if (HasEmotionalState(ped->handle, caption)) {
        game::spawning::RemovePedReactionStyle(ped->handle, caption.c_str());
        value = false;
    } else {
        game::spawning::AddPedReactionStyle(ped->handle, caption.c_str());
        value = true;
    }
}

Menu* BuildFaceFeaturesMenu(MenuManager& manager, const Menu* partOf) {
    Editor& editor = Editor::Get();
    editor.propertyMenuOpen.ped = true;
    Menu* menu = manager.RegisterTransient(
        std::make_unique<Menu>(std::make_unique<EditorUI::MenuItemTitle>("Face Features")), partOf);
    menu->entries.reserve(FaceFeatureLabels.size());
    for (const FaceFeatureLabel& row : FaceFeatureLabels) {
        auto* entry = menu->Add(std::make_unique<SetFaceFeature>(std::string(row.Caption)));
        // The value at build comes from the selected handle, record or not.
        entry->value = FaceFeature(editor.selectedPed, row.FeatureId);
    }
    return menu;
}

Menu* BuildEmotionsMenu(MenuManager& manager, const Menu* partOf) {
    Menu* menu = manager.RegisterTransient(
        std::make_unique<Menu>(std::make_unique<EditorUI::MenuItemListTitle>("Emotions")), partOf);
    for (const char* state : kEmotionalStates)
        menu->AddItem(std::make_unique<SetEmotionalState>(state));
    return menu;
}
