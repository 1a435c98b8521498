#include "SoakChecks.h"

#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/ScriptHost.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"

#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace soak {

std::vector<std::string> DeadRecords(sim::Host& host) {
    std::vector<std::string> dead;
    auto check = [&](const char* kind, Handle handle) {
        if (host.world().Find(handle) == nullptr)
            dead.push_back(std::string(kind) + " record with handle " + std::to_string(handle));
    };
    for (const auto& object : PlacedObjects)
        check("object", object->handle);
    for (const pPed& ped : PlacedPeds)
        check("ped", ped.handle);
    for (const Vehicle& vehicle : PlacedVehicles)
        check("vehicle", vehicle.handle);
    for (const auto& pickup : Editor::Get().pickups)
        check("pickup", pickup->handle);
    return dead;
}

std::vector<std::string> UnboundedEngines() {
    std::vector<std::string> unbounded;
    const chai::Limits bounds = ScriptRunLimits();
    auto check = [&](const char* kind, const ScriptEngines* engines) {
        if (engines != nullptr && engines->runtime && !(engines->runtime->limits() == bounds))
            unbounded.push_back(std::string(kind) + " script engine without the run bounds");
    };
    for (const auto& object : PlacedObjects)
        check("object", object->engines.get());
    for (const pPed& ped : PlacedPeds)
        check("ped", ped.engines.get());
    for (const pLight& light : PlacedLights)
        check("light", light.engines.get());
    return unbounded;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace soak
