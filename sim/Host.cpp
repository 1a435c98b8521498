#include "sim/Host.h"

#include "sim/Clock.h"
#include "sim/Joaat.h"
#include "sim/PedMovement.h"
#include "sim/WorldObjects.h"
#include "sim/natives/Natives.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sim {
namespace {
Host* gCurrent = nullptr;
UnhandledNativesReport gUnhandledReport = nullptr;
UnhandledNativesReport gOffThreadReport = nullptr;
// The module handle the library is given; any nonzero value will do.
HookModule const kModule = reinterpret_cast<HookModule>(0x180000000ull);

bool TickReached(std::uint32_t now, std::uint32_t target) {
    return static_cast<std::int32_t>(now - target) >= 0;
}
} // namespace

Host::Host(HostOptions options)
    : options_(std::move(options)), previous_(gCurrent), folder_(options_.workDir) {
    if (options_.frameMs == 0)
        options_.frameMs = 1;
    RegisterAllNatives(natives_);
    streaming_.loadDelayMs = options_.modelLoadMs;
    for (std::uint32_t model : options_.neverLoadingModels)
        streaming_.NeverLoad(model);
    world_.reuseHandles = options_.reuseEntityHandles;
    if (options_.worldObjects)
        PlaceWorldObjects(world_, streaming_);
    gCurrent = this;
}

Host::~Host() {
    if (options_.checkUnhandledNatives && gUnhandledReport != nullptr &&
        !journal_.UnhandledHashes().empty())
        gUnhandledReport(*this);
    if (options_.checkOffThreadNatives && gOffThreadReport != nullptr && offThreadCalls_.load() > 0)
        gOffThreadReport(*this);
    gCurrent = previous_;
}

void Host::SetUnhandledNativesReport(UnhandledNativesReport report) {
    gUnhandledReport = report;
}

void Host::SetOffThreadNativesReport(UnhandledNativesReport report) {
    gOffThreadReport = report;
}

bool Host::OnGameThread() const {
    const std::thread::id self = std::this_thread::get_id();
    return self == ownerThread_ || (fiber_ != nullptr && fiber_->IsCurrentThread());
}

Host* Host::Current() {
    return gCurrent;
}

HookModule Host::Module() const {
    return kModule;
}

std::uint32_t Host::Now() const {
    return ClockNow();
}

void Host::StartLibrary(LibraryEntry entry) {
    entry_ = entry;
    entry_(kModule, 1, nullptr);
}

void Host::StopLibrary() {
    if (entry_ != nullptr)
        entry_(kModule, 0, nullptr);
}

void Host::BeginFrame() {
    ++frame_;
    ClockAdvance(options_.frameMs);
    texts_.BeginFrame();
    current_ = FrameDraws{};
    current_.frame = frame_;
    textStyle_ = TextStyle{};
    controls_.BeginFrame();
    prompts_.Update(controls_, options_.frameMs);
    MovePeds(world_, static_cast<float>(options_.frameMs) / 1000.0f);
}

void Host::EndFrame() {
    last_ = std::move(current_);
}

void Host::RunFrame() {
    if (inFrame_)
        throw std::logic_error("RunFrame called from inside a frame");
    inFrame_ = true;
    BeginFrame();
    dropped_.clear();
    if (script_ != nullptr && fiber_ == nullptr) {
        ScriptMainFunction body = script_;
        fiber_ = std::make_unique<ScriptFiber>([body] { body(); });
        wakeFrame_ = frame_;
        wakeTick_ = ClockNow();
    }
    if (fiber_ != nullptr && !fiber_->Finished() && frame_ >= wakeFrame_ &&
        TickReached(ClockNow(), wakeTick_))
        fiber_->Resume();
    EndFrame();
    inFrame_ = false;
}

void Host::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void Host::RunFor(std::uint32_t milliseconds) {
    std::uint32_t target = ClockNow() + milliseconds;
    do
        RunFrame();
    while (!TickReached(ClockNow(), target));
}

bool Host::DeleteEntity(std::int32_t handle) {
    return world_.Delete(handle);
}

void Host::KeyDown(int vk) {
    if (options_.keysDriveControls)
        controls_.InputDown(vk);
    keyboard_.Down(vk);
}

void Host::KeyUp(int vk) {
    if (options_.keysDriveControls)
        controls_.InputUp(vk);
    keyboard_.Up(vk);
}

void Host::KeyTap(int vk) {
    KeyDown(vk);
    KeyUp(vk);
}

void Host::PressControl(std::string_view name) {
    controls_.Press(Joaat(name));
}
void Host::ReleaseControl(std::string_view name) {
    controls_.Release(Joaat(name));
}

void Host::HoldControl(std::string_view name, std::uint32_t milliseconds) {
    PressControl(name);
    RunFrame();
    std::uint32_t held = 0;
    while (held < milliseconds) {
        RunFrame();
        held += options_.frameMs;
    }
    ReleaseControl(name);
    RunFrame();
}

void Host::TapControl(std::string_view name) {
    PressControl(name);
    RunFrame();
    ReleaseControl(name);
    RunFrame();
}

std::string Host::ReadFile(const std::filesystem::path& relative) const {
    std::ifstream in(WorkDir() / relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void Host::WriteFile(const std::filesystem::path& relative, std::string_view content) const {
    std::filesystem::path path = WorkDir() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

void Host::LinkToFullDeviceAt(const std::filesystem::path& relative) const {
    std::filesystem::path path = WorkDir() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    // Writing to this device fails with "no space left on device".
    std::filesystem::create_symlink("/dev/full", path);
}

void Host::TruncateFile(const std::filesystem::path& relative, std::size_t keepBytes) const {
    std::string content = ReadFile(relative);
    if (content.size() > keepBytes)
        content.resize(keepBytes);
    WriteFile(relative, content);
}

void Host::AnswerNativeWith(std::uint64_t hash, std::int32_t value) {
    natives_.Set(hash, [value](NativeContext& c) { c.result.SetInt(value); });
}

std::vector<std::string> Host::LogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile("Kestrin/log.txt"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void Host::RegisterScript(HookModule module, ScriptMainFunction function) {
    (void)module;
    script_ = function;
}

void Host::UnregisterScript(HookModule module) {
    (void)module;
    script_ = nullptr;
    // The hook deletes the script's fiber: a script registered again starts
    // afresh. Its thread is joined by a later frame (or the host's end), not
    // here, inside the library's unload.
    if (fiber_ != nullptr) {
        fiber_->Drop();
        dropped_.push_back(std::move(fiber_));
    }
}

void Host::Wait(std::uint32_t milliseconds) {
    if (fiber_ != nullptr && fiber_->IsCurrentThread()) {
        wakeFrame_ = frame_ + 1;
        wakeTick_ = ClockNow() + milliseconds;
        fiber_->Yield();
        return;
    }
    // Called by code a test runs directly, outside the script: the host runs
    // the frames of the wait itself.
    if (inFrame_)
        throw std::logic_error("scriptWait called from inside a frame outside the script");
    std::uint32_t target = ClockNow() + milliseconds;
    do
        RunFrame();
    while (!TickReached(ClockNow(), target));
}

void Host::NativeInit(std::uint64_t hash) {
    if (!OnGameThread())
        return;
    callHash_ = hash;
    callArgs_.clear();
}

void Host::NativePush(std::uint64_t value) {
    if (!OnGameThread())
        return;
    callArgs_.push_back(value);
}

std::uint64_t* Host::NativeCall() {
    if (!OnGameThread()) {
        offThreadCalls_.fetch_add(1);
        // Refused: the caller reads zeros of its own thread.
        thread_local NativeResult refused;
        refused.Clear();
        return refused.Data();
    }
    result_.Clear();
    const NativeHandler* handler = natives_.Find(callHash_);
    if (handler == nullptr || options_.journalAnsweredCalls)
        journal_.Add({frame_, callHash_, callArgs_, handler != nullptr});
    if (handler != nullptr) {
        NativeContext ctx{*this, NativeArgs(callArgs_), result_};
        (*handler)(ctx);
    }
    return result_.Data();
}

std::uint64_t* Host::GlobalPtr(int index) {
    if (!OnGameThread()) {
        offThreadCalls_.fetch_add(1);
        return nullptr;
    }
    if (unavailableGlobals.count(index) > 0)
        return nullptr;
    auto& block = globals_[index];
    if (!block)
        block = std::make_unique<std::array<std::uint64_t, 1024>>();
    return block->data();
}

int Host::AllPeds(int* peds, int capacity) const {
    if (!OnGameThread()) {
        offThreadCalls_.fetch_add(1);
        return 0;
    }
    if (peds == nullptr || capacity <= 0)
        return 0;
    int n = 0;
    for (std::int32_t handle : world_.Peds()) {
        if (n >= capacity)
            break;
        peds[n++] = handle;
    }
    return n;
}

} // namespace sim
