#pragma once
// Lights of a map are built by tasks of their own (see files/LoadMap.h);
// whoever replaces or reads the placed lights first waits for them here, so
// no task touches PlacedLights once the script goes on.
#include <future>
#include <vector>

// The light-loading tasks still to be waited for (empty outside LoadMap).
extern std::vector<std::future<void>> LightLoadTasks;
// Waits for every light-loading task and forgets them; a task that failed
// is logged as an Error line.
void FinishLightLoads();
