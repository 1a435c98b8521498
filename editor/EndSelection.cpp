// Ending the selection of an entity: back to idle, its property menu closed.
#include "editor_state/Editor.h"

#include "editor/EditingSteps.h"

void Editor::EndSelection(bool PropertyMenuFlags::*menuOpen, MenuPops pops,
                          SelectionPrompts prompts) {
    mode = ModeIdle;
    if (pops == MenuPops::One)
        popOneRequest = true;
    else if (pops == MenuPops::Two)
        popTwoRequest = true;
    propertyMenuOpen.*menuOpen = false;
    if (prompts == SelectionPrompts::AcceptDeleteQuickPlace)
        editing::HidePrompts({"AcceptObject", "DeleteObject", "Quick_Place"});
    else
        editing::HidePrompts({"AcceptObject", "DeleteObject"});
}
