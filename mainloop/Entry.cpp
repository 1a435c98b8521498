#include "mainloop/Entry.h"

#include "mainloop/KeyboardHandler.h"
#include "mainloop/ScriptMain.h"

extern "C" int DllMain(HookModule module, HookDword reason, void* reserved) {
    (void)reserved;
    if (reason == 1) {
        scriptRegister(module, ScriptMain);
        keyboardHandlerRegister(KeyboardHandler);
    } else if (reason == 0) {
        scriptUnregister(module);
        keyboardHandlerUnregister(KeyboardHandler);
    }
    return 1;
}
