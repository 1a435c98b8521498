#pragma once
// A simulated game whose script runs, every frame, the main-loop pass (which
// moves the free camera with its blocked rule), then an optional editor step
// of the test. Tests press controls and read the
// camera, the windows and the screen back from the host.
#include "mainloop/MainLoop.h"

#include "sim/Host.h"
#include "sim/ScreenReader.h"

#include <functional>

namespace edtest {

class CameraScene {
public:
    CameraScene();
    ~CameraScene();

    sim::Host host;
    MainLoopState state;
    // Run after the pass (the editor's own step).
    std::function<void()> editorStep;

    // Opens the free camera as F5 does (with the editor's speed and field
    // of view) from the test, between frames, with the editor idle.
    void OpenCamera();
    sim::Camera& Camera();
    void Frames(int count) { host.RunFrames(count); }
    void SetLook(float leftRight, float upDown);
    sim::ScreenView Screen() const { return sim::ReadScreen(host.LastFrame()); }
};

} // namespace edtest
