#include "sim/ScriptFiber.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SIM_FRAMES_LEFT_UNWOUND() __asan_handle_no_return()
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define SIM_FRAMES_LEFT_UNWOUND() __asan_handle_no_return()
#endif
#endif
#ifndef SIM_FRAMES_LEFT_UNWOUND
#define SIM_FRAMES_LEFT_UNWOUND() (void)0
#endif

namespace sim {

ScriptFiber::ScriptFiber(std::function<void()> body) : baton_(std::make_shared<Baton>()) {
    thread_ = std::thread([baton = baton_, body = std::move(body)] {
        {
            std::unique_lock lock(baton->mutex);
            baton->cv.wait(lock, [&] { return baton->scriptTurn || baton->dropped; });
            if (baton->dropped)
                return;
        }
        RunBody(*baton, body);
        std::lock_guard lock(baton->mutex);
        baton->finished = true;
        baton->scriptTurn = false;
        baton->cv.notify_all();
    });
    threadId_ = thread_.get_id();
}

// Kept apart: the jump back lands in this frame, which holds nothing to
// destroy.
[[gnu::noinline]] void ScriptFiber::RunBody(Baton& baton, const std::function<void()>& body) {
#if defined(_WIN32)
    if (__builtin_setjmp(baton.start) == 0)
        body();
#else
    if (setjmp(baton.start) == 0)
        body();
#endif
}

void ScriptFiber::LeaveDropped(Baton& baton) {
    SIM_FRAMES_LEFT_UNWOUND();
#if defined(_WIN32)
    __builtin_longjmp(baton.start, 1);
#else
    std::longjmp(baton.start, 1);
#endif
}

ScriptFiber::~ScriptFiber() {
    if (!thread_.joinable())
        return;
    Drop();
    thread_.join();
}

void ScriptFiber::Resume() {
    std::unique_lock lock(baton_->mutex);
    if (baton_->finished || baton_->dropped)
        return;
    baton_->scriptTurn = true;
    baton_->cv.notify_all();
    baton_->cv.wait(lock, [&] { return !baton_->scriptTurn; });
}

void ScriptFiber::Drop() {
    std::lock_guard lock(baton_->mutex);
    baton_->dropped = true;
    baton_->cv.notify_all();
}

void ScriptFiber::Yield() {
    Baton& baton = *baton_;
    std::unique_lock lock(baton.mutex);
    baton.scriptTurn = false;
    baton.cv.notify_all();
    baton.cv.wait(lock, [&] { return baton.scriptTurn || baton.dropped; });
    if (baton.dropped) {
        lock.unlock();
        LeaveDropped(baton);
    }
}

bool ScriptFiber::Finished() const {
    std::lock_guard lock(baton_->mutex);
    return baton_->finished;
}

bool ScriptFiber::IsCurrentThread() const {
    return std::this_thread::get_id() == threadId_;
}

} // namespace sim
