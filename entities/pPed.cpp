#include "entities/pPed.h"

#include "entities/ScriptFailureLog.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/NativeInvoke.h"

using native::Invoke;

PlacedList<pPed> PlacedPeds;

pPed::pPed() {
    try {
        engines = std::make_shared<ScriptEngines>();
        SetUpEngines(*engines, ScriptContext::Ped, chai::var(std::ref(*this)),
                     RuntimeLibrary::BuiltIn);
    } catch (...) {
        // A ped without engines simply has no script; its runner skips it.
    }
}

void pPed::SetAnklecuffed(bool on) {
    if (on == Anklecuffed)
        return;
    if (on) {
        Invoke(0xA762C9D6CF165E0D, handle, "BodyPartChained", "Legs", -1);
        Invoke(0xC52E0F855C58FC2E, handle, 1);
        Vector3 at = Invoke<Vector3>(0x1899F328B0E12848, handle, -0.04f, 0.0f, 0.05f);
        rope = Invoke<std::int32_t>(0xE832D760399EB220, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0.32f,
                                    7, -1.0f, 0.3f, 0.3f, 0, 1, 0, 1.25f, 1, 0, 1);
        Invoke(0x3D95EC8B6D940AC3, rope, handle, handle, 0.3f, 0.0f, 0.1f, 0.3f, 0.0f, -0.1f, 0.25f,
               0, 0, 0, 0, 0, 55120, 43312, 0, 0, 1, 1);
        Anklecuffed = true;
    } else {
        Invoke(0xDF1AF8B5D56542FA, handle, 0, 0);
        Invoke(0x52B4829281364649, &rope);
        Invoke(0xA762C9D6CF165E0D, handle, "BodyPartChained", "Legs", 0);
        Anklecuffed = false;
    }
}

void pPed::SetPosition(const Vector3& where) {
    position = where;
    SetEntityPosition(handle, where.x, where.y, where.z, 1, 1, 1);
}

void pPed::RunScript() {
    RunFailableScript(
        {ScriptContext::Ped, scriptName, scriptFailed, errorText, loggedFailure, engines.get()},
        chai::var(std::ref(*this)));
}
