#include "mainloop/Entry.h"

#include "mainloop/KeyboardHandler.h"
#include "mainloop/ScriptMain.h"
#include "platform/System.h"

namespace {
// Whether the load was taken: a refused one registered nothing.
bool gAttached = false;
} // namespace

extern "C" int DllMain(HookModule module, HookDword reason, void* reserved) {
    if (reason == 1) {
        // Without what the library cannot run without the load is refused,
        // and the game goes on (the loader then calls this with reason 0).
        if (!platform::LibraryAttached())
            return 0;
        gAttached = true;
        scriptRegister(module, ScriptMain);
        keyboardHandlerRegister(KeyboardHandler);
    } else if (reason == 0 && gAttached) {
        gAttached = false;
        scriptUnregister(module);
        keyboardHandlerUnregister(KeyboardHandler);
        // The engines of the placed entities go with the library's static
        // objects once this returns, still inside the unload: their task
        // threads are stopped and left, not joined (platform/win32/TaskGate.cpp).
        platform::LibraryDetaching(reserved != nullptr);
    }
    return 1;
}
