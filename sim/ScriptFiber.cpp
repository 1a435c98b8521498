#include "sim/ScriptFiber.h"

namespace sim {

ScriptFiber::ScriptFiber(std::function<void()> body) : baton_(std::make_shared<Baton>()) {
    thread_ = std::thread([baton = baton_, body = std::move(body)] {
        {
            std::unique_lock lock(baton->mutex);
            baton->cv.wait(lock, [&] { return baton->scriptTurn; });
        }
        body();
        std::lock_guard lock(baton->mutex);
        baton->finished = true;
        baton->scriptTurn = false;
        baton->cv.notify_all();
    });
    threadId_ = thread_.get_id();
}

ScriptFiber::~ScriptFiber() {
    if (thread_.joinable()) {
        if (Finished())
            thread_.join();
        else
            thread_.detach();
    }
}

void ScriptFiber::Resume() {
    std::unique_lock lock(baton_->mutex);
    if (baton_->finished)
        return;
    baton_->scriptTurn = true;
    baton_->cv.notify_all();
    baton_->cv.wait(lock, [&] { return !baton_->scriptTurn; });
}

void ScriptFiber::Yield() {
    std::unique_lock lock(baton_->mutex);
    baton_->scriptTurn = false;
    baton_->cv.notify_all();
    baton_->cv.wait(lock, [&] { return baton_->scriptTurn; });
}

bool ScriptFiber::Finished() const {
    std::lock_guard lock(baton_->mutex);
    return baton_->finished;
}

bool ScriptFiber::IsCurrentThread() const {
    return std::this_thread::get_id() == threadId_;
}

} // namespace sim
