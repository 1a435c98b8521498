#include "mainloop/PurgeTimers.h"

#include "platform/System.h"

std::uint32_t InitTrainPurgeTick() {
    return platform::GetTickCount() + 10;
}
std::uint32_t InitDeletedObjectPurgeTick() {
    return platform::GetTickCount() + 200;
}

std::uint32_t TrainPurgeTick = InitTrainPurgeTick();
std::uint32_t DeletedObjectPurgeTick = InitDeletedObjectPurgeTick();
