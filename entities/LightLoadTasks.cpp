#include "entities/LightLoadTasks.h"

#include "host/Log.h"

std::vector<std::future<void>> LightLoadTasks;

void FinishLightLoads() {
    for (std::future<void>& task : LightLoadTasks) {
        if (!task.valid())
            continue;
        try {
            task.get();
        } catch (...) {
            Logger::Write(Logger::Get(), Error, "| A light of the map could not be loaded.");
        }
    }
    LightLoadTasks.clear();
}
