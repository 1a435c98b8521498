#include "menus/ScriptMenus.h"

#include "editor/EditingSteps.h"
#include "editor_state/Editor.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "files/ListFiles.h"
#include "formats/ScriptName.h"
#include "ui/InputState.h"

#include <memory>

namespace {

pObject* SelectedObjectRecord() {
    return editing::FindPlacedObject(Editor::Get().selectedObject);
}

pPed* SelectedPedRecord() {
    return editing::FindPlacedPed(Editor::Get().selectedPed);
}

template <class Entry> EditorUI::Menu* BuildScriptsMenu(EditorUI::MenuManager& manager) {
    auto menu =
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemListTitle>("Scripts"));
    // Only names a script can run under.
    for (const std::string& name : ListFiles("Kestrin/scripts"))
        if (IsRunnableScriptName(name))
            menu->AddItem(std::make_unique<Entry>(name));
    return manager.RegisterTransient(std::move(menu));
}

// Opens a new "Scripts" list through the manager of the entry's menu.
void OpenScriptsList(EditorUI::MenuItemBase& entry,
                     EditorUI::Menu* (*build)(EditorUI::MenuManager&)) {
    if (EditorUI::InputState::Get().Busy() || entry.owner == nullptr ||
        entry.owner->manager == nullptr)
        return;
    EditorUI::MenuManager& manager = *entry.owner->manager;
    manager.OpenMenu(build(manager));
}

template <class Record> std::string ScriptShown(const Record& record) {
    return record.scriptName.empty() ? std::string("None") : record.scriptName;
}

template <class Record> void Attach(Record* record, const std::string& name) {
    if (record == nullptr)
        return;
    record->scriptName = name;
    record->hasScript = true;
    Editor::Get().popOneRequest = true;
}

template <class Record> void Detach(Record* record) {
    if (record == nullptr)
        return;
    record->scriptName.clear();
    record->hasScript = false;
}

} // namespace

EditorUI::Menu* BuildObjectScriptsMenu(EditorUI::MenuManager& manager) {
    return BuildScriptsMenu<SetObjectScript>(manager);
}

EditorUI::Menu* BuildPedScriptsMenu(EditorUI::MenuManager& manager) {
    return BuildScriptsMenu<SetPedScript>(manager);
}

EditorUI::Menu* BuildLightScriptsMenu(EditorUI::MenuManager& manager) {
    return BuildScriptsMenu<SetLightScript>(manager);
}

std::string LightScriptShown() {
    const std::string name = Editor::Get().currentLight.GetScript();
    return name.empty() ? std::string("none") : name;
}

AttachScriptToObject::AttachScriptToObject(std::string caption)
    : MenuItemSwitchableString(std::move(caption)) {
    Refresh();
}

void AttachScriptToObject::Activate() {
    OpenScriptsList(*this, &BuildObjectScriptsMenu);
}

void AttachScriptToObject::Refresh() {
    if (const pObject* record = SelectedObjectRecord())
        value = ScriptShown(*record);
}

void DetachScriptToObject::Activate() {
    Detach(SelectedObjectRecord());
}

void SetObjectScript::Activate() {
    Attach(SelectedObjectRecord(), caption);
}

AttachScriptToPed::AttachScriptToPed(std::string caption)
    : MenuItemSwitchableString(std::move(caption)) {
    Refresh();
}

void AttachScriptToPed::Activate() {
    OpenScriptsList(*this, &BuildPedScriptsMenu);
}

void AttachScriptToPed::Refresh() {
    if (const pPed* record = SelectedPedRecord())
        value = ScriptShown(*record);
}

void DetachScriptToPed::Activate() {
    Detach(SelectedPedRecord());
}

void SetPedScript::Activate() {
    Attach(SelectedPedRecord(), caption);
}

void AttachScriptToLight::Activate() {
    OpenScriptsList(*this, &BuildLightScriptsMenu);
}

void AttachScriptToLight::Refresh() {
    value = LightScriptShown();
}

void DetachScriptToLight::Activate() {
    Editor::Get().currentLight.AttachScript("");
}

void SetLightScript::Activate() {
    Editor::Get().currentLight.AttachScript(caption);
    Editor::Get().popOneRequest = true;
}
