#include "menus/WorldSetupMenu.h"

#include "editor/AmbientPeds.h"
#include "editor_state/Editor.h"
#include "host/WorldNatives.h"
#include "host/WorldSetupNatives.h"

void SetNoPeds::Activate() {
    bool& disabled = Editor::Get().worldSettings->DisablePeds;
    if (disabled) {
        disabled = false;
        game::worldsetup::RestoreAmbientPopulation();
    } else {
        disabled = true;
        game::world::RemoveAllTrains();
        ClearAmbientPedPool();
    }
    value = disabled;
}

void SetNoPeds::Refresh() {
    value = Editor::Get().worldSettings->DisablePeds;
}
