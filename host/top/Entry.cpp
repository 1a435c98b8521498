#include "host/top/Entry.h"

#include "host/top/KeyboardHandler.h"
#include "host/top/ScriptMain.h"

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
