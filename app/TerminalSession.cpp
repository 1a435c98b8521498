#include "app/TerminalSession.h"

#include "app/TerminalView.h"
#include "platform/KeyCodes.h"
#include "sim/Host.h"
#include "sim/KeyBindings.h"

namespace {

constexpr const char* kAccept = "INPUT_FRONTEND_ACCEPT";

// The keys and controls of the simulated game.
class HostKeys : public KeyTarget {
public:
    explicit HostKeys(sim::Host& host) : host_(host) {}
    void KeyMessage(int vk, bool down) override {
        if (down)
            host_.keyboard().Down(vk);
        else
            host_.keyboard().Up(vk);
    }
    void InputControls(int input, bool down) override {
        if (down)
            host_.controls().InputDown(input);
        else
            host_.controls().InputUp(input);
    }
    std::vector<std::int32_t> WaitingHolds(int input) override {
        return ::WaitingHolds(host_, input);
    }

private:
    sim::Host& host_;
};

} // namespace

std::vector<std::int32_t> WaitingHolds(sim::Host& host, int input) {
    std::vector<std::int32_t> waiting;
    for (const auto& [handle, p] : host.prompts().All()) {
        if (!p.registered || !p.visible || !p.enabled || p.mode != sim::PromptMode::Hold ||
            p.holdCompleted)
            continue;
        for (const sim::InputBinding& b : sim::DefaultBindings()) {
            if (b.input == input && b.control == p.control) {
                waiting.push_back(handle);
                break;
            }
        }
    }
    return waiting;
}

TerminalSession::TerminalSession(sim::Host& host, const KeyTiming& timing)
    : host_(host), feed_(timing), status_(ReadEditorStatus()) {}

void TerminalSession::Input(const std::string& bytes, std::uint64_t ms) {
    if (ended_)
        return;
    pending_ += bytes;
    if (!bytes.empty())
        fresh_ = true;
    Decode(false, ms);
}

void TerminalSession::Decode(bool flush, std::uint64_t ms) {
    for (const TerminalInput& in : DecodeTerminal(pending_, flush)) {
        if (in.quit) {
            ended_ = true;
            pending_.clear();
            return;
        }
        feed_.Byte(in, ms, status_.typing);
    }
}

void TerminalSession::RunFrame(std::uint64_t ms) {
    if (ended_)
        return;
    // A cut-off escape sequence that nothing completed within a frame is
    // the Esc key.
    if (!fresh_ && !pending_.empty())
        Decode(true, ms);
    fresh_ = false;
    if (ended_)
        return;
    ReleaseEnterForBusy();
    HostKeys target(host_);
    feed_.Step(host_.Frame(), ms, status_.typing, target);
    host_.RunFrame();
    ReadEditorStatus(status_);
}

void TerminalSession::ReleaseEnterForBusy() {
    if (releasing_) {
        host_.ReleaseControl(kAccept);
        releasing_ = false;
        return;
    }
    if (!status_.busy) {
        releaseGiven_ = false;
        return;
    }
    if (releaseGiven_ || !status_.open || !feed_.Idle(platform::kVkReturn) ||
        !WaitingHolds(host_, platform::kVkReturn).empty())
        return;
    host_.PressControl(kAccept);
    releasing_ = true;
    releaseGiven_ = true;
}

std::vector<std::string> TerminalSession::Screen(bool colour, int width) const {
    return BuildTerminalView(host_, status_, colour, width);
}
