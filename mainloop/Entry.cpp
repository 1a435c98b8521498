#include "mainloop/Entry.h"

#include "mainloop/KeyboardHandler.h"
#include "mainloop/ScriptMain.h"
#include "platform/System.h"

extern "C" int DllMain(HookModule module, HookDword reason, void* reserved) {
    if (reason == 1) {
        platform::LibraryAttached();
        scriptRegister(module, ScriptMain);
        keyboardHandlerRegister(KeyboardHandler);
    } else if (reason == 0) {
        scriptUnregister(module);
        keyboardHandlerUnregister(KeyboardHandler);
        // The engines of the placed entities go with the library's static
        // objects once this returns, still inside the unload: their task
        // threads are stopped and left, not joined (platform/win32/TaskGate.cpp).
        platform::LibraryDetaching(reserved != nullptr);
    }
    return 1;
}
