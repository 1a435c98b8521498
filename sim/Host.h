#pragma once
// The simulated game host: the stand-in for the script hook and the game.
//
// One Host exists at a time; the hook's functions and the platform calls
// (platform/Hook.h, platform/System.h) act on it. A test drives it like this:
//
//     sim::Host host;                  // fresh temporary working folder
//     host.StartLibrary(&DllMain);     // entry point with reason 1
//     host.RunFrames(3);               // the script starts on the first frame
//     host.KeyTap(0x74);               // F5 down and up
//     host.RunFrames(1);
//     host.LastFrame();                // draws of the frame just run
//     host.ScreenLines();              // its texts as lines
//     host.journal().CallsTo(hash);    // native calls made
//     host.LogLines();                 // Kestrin/log.txt
//
// The editor's static start-up has run by the time a test's main starts (the
// library is linked into the test program), so StartLibrary only calls the
// entry point.
//
// A frame: the clock moves on by the frame step, the texts of the previous
// frame expire, the controls take over what the test set (giving the just-
// pressed and just-released edges), prompts follow their controls, peds carry
// their movement tasks on (sim/PedMovement.h), then the script runs if its
// wait is over, until its next scriptWait. Key messages are
// delivered to the library's keyboard handler at once, between frames.
//
// Native handlers live in sim/natives/<area>.cpp; each file has a
// Register<Area>Natives(NativeTable&) listed in sim/natives/Natives.h and
// called from sim/natives/Registry.cpp. A handler reads its arguments with
// ctx.args (slot rules), writes ctx.result, and reaches the world through
// ctx.host. A hash without a handler returns zeros; every call is journaled.
#include "platform/Hook.h"
#include "sim/Assets.h"
#include "sim/Blips.h"
#include "sim/Cameras.h"
#include "sim/Controls.h"
#include "sim/Decorators.h"
#include "sim/DoorsAndImaps.h"
#include "sim/DrawRecord.h"
#include "sim/HudState.h"
#include "sim/Journal.h"
#include "sim/Keyboard.h"
#include "sim/LightDraws.h"
#include "sim/NativeTable.h"
#include "sim/Prompts.h"
#include "sim/Ropes.h"
#include "sim/ScreenEffects.h"
#include "sim/ScriptFiber.h"
#include "sim/Streaming.h"
#include "sim/TextArena.h"
#include "sim/WorkFolder.h"
#include "sim/World.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sim {

struct HostOptions {
    // The game's working folder; empty makes a temporary one.
    std::filesystem::path workDir;
    std::uint32_t frameMs = 16;
    // Time from a model's first request until it has loaded: a few frames,
    // as in the game. A test that needs models at once says so with 0.
    std::uint32_t modelLoadMs = 48;
    // The handle of a deleted entity goes to the next entity created, as in
    // the game, so a record that keeps a dead handle acts on another entity.
    bool reuseEntityHandles = true;
    // At the end of the host's life, every native the library called must
    // have had a handler (see Host::SetUnhandledNativesReport).
    bool checkUnhandledNatives = true;
    // A key down or up is also its controls' press or release, with the
    // game's default keyboard bindings (sim/KeyBindings.h), as in the game.
    bool keysDriveControls = true;
    // Faults: known models that never finish loading (Streaming::NeverLoad).
    std::vector<std::uint32_t> neverLoadingModels;
    // At the end of the host's life, no native may have been called from a
    // thread other than the host's and the script's (see
    // Host::SetOffThreadNativesReport).
    bool checkOffThreadNatives = true;
    // Whether the journal keeps every answered call; benchmarks of the
    // editor's own time turn it off (unanswered calls are always kept).
    bool journalAnsweredCalls = true;
    // Whether the world starts with its own objects around the player
    // (sim/WorldObjects.h): kestrin-sim's does; a test's world is empty but
    // for the player's ped unless it asks for them.
    bool worldObjects = false;
};

class Host;
// Told about a host whose library called natives without a handler; the
// test programs set one that fails the running test.
using UnhandledNativesReport = void (*)(const Host& host);

using LibraryEntry = int (*)(HookModule module, HookDword reason, void* reserved);

class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host the hook's functions act on, or nullptr.
    static Host* Current();

    const HostOptions& options() const { return options_; }
    // For a test that calls natives the simulated game leaves unanswered on
    // purpose: no report at the end.
    void AllowUnhandledNatives() { options_.checkUnhandledNatives = false; }
    static void SetUnhandledNativesReport(UnhandledNativesReport report);
    // Natives, script globals and the ped list asked for from a thread other
    // than the one that made the host or the script's: the game would crash.
    // The simulated game refuses them (zeros or null, nothing journaled),
    // counts them (one per native call) and, at the end of the host's life,
    // tells the report set here (the test programs set one that fails the
    // running test).
    int OffThreadNativeCalls() const { return offThreadCalls_.load(); }
    // For a test that makes such calls on purpose: no report at the end.
    void AllowOffThreadNatives() { options_.checkOffThreadNatives = false; }
    static void SetOffThreadNativesReport(UnhandledNativesReport report);

    // --- driving -----------------------------------------------------------
    void StartLibrary(LibraryEntry entry); // entry point, reason 1
    void StopLibrary();                    // entry point, reason 0
    HookModule Module() const;

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until at least `milliseconds` of game time have passed.
    void RunFor(std::uint32_t milliseconds);
    std::uint64_t Frame() const { return frame_; }
    std::uint32_t FrameMs() const { return options_.frameMs; }
    std::uint32_t Now() const;

    // A key message to the keyboard handler and, as in the game, the
    // controls bound to the key (held from the next frame on while the key
    // is down). A tap goes down and up at once: its controls are not seen.
    void KeyDown(int vk);
    void KeyUp(int vk);
    void KeyTap(int vk);
    // A mouse button, wheel step or movement (sim::MouseInput) held down and
    // let go: only its controls, the mouse sends no key messages.
    void MouseDown(int input) { controls_.InputDown(input); }
    void MouseUp(int input) { controls_.InputUp(input); }
    void SetNumLock(bool on) { keyboard_.SetNumLock(on); }

    void PressControl(std::string_view name);
    void ReleaseControl(std::string_view name);
    // Presses the control, runs frames until it has been down for
    // `milliseconds` of game time (the first frame counts as 0), releases it
    // and runs the frame that sees the release.
    void HoldControl(std::string_view name, std::uint32_t milliseconds);
    void TapControl(std::string_view name); // down for one frame

    // Deletes the entity with all the game kept for it (its record,
    // sim/Entity.h): an entity that later takes the handle starts clean.
    // False for the player's ped or a handle that is no entity.
    bool DeleteEntity(std::int32_t handle);

    // --- reading ------------------------------------------------------------
    World& world() { return world_; }
    Cameras& cameras() { return cameras_; }
    Controls& controls() { return controls_; }
    Prompts& prompts() { return prompts_; }
    Streaming& streaming() { return streaming_; }
    ScreenEffects& screenEffects() { return screenEffects_; }
    HudState& hud() { return hud_; }
    NativeTable& natives() { return natives_; }
    Journal& journal() { return journal_; }
    const Journal& journal() const { return journal_; }
    Keyboard& keyboard() { return keyboard_; }
    TextArena& texts() { return texts_; }
    Decorators& decorators() { return decorators_; }
    std::map<std::int32_t, Rope>& ropes() { return ropes_; }
    Blips& blips() { return blips_; }
    LightDraws& lightDraws() { return lightDraws_; }
    DoorsAndImaps& doorsAndImaps() { return doorsAndImaps_; }
    Assets& assets() { return assets_; }
    TextStyle& textStyle() { return textStyle_; }
    // Draws of the frame being run (for native handlers) and of the last
    // finished frame (for tests).
    FrameDraws& CurrentFrame() { return current_; }
    const FrameDraws& LastFrame() const { return last_; }
    std::vector<std::string> ScreenLines() const { return sim::ScreenLines(last_); }

    const std::filesystem::path& WorkDir() const { return folder_.Path(); }
    std::string ReadFile(const std::filesystem::path& relative) const;
    void WriteFile(const std::filesystem::path& relative, std::string_view content) const;
    std::vector<std::string> LogLines() const;

    // --- faults -------------------------------------------------------------
    // Plants a link to a device that is always full at `relative` (a file
    // name the editor writes, such as a save's "<target>.tmp"). A disk that
    // fills up part way through a write is sim::FullDisk.
    void LinkToFullDeviceAt(const std::filesystem::path& relative) const;
    // Cuts the file at `relative` to its first `keepBytes` bytes, as a write
    // that was stopped halfway leaves it.
    void TruncateFile(const std::filesystem::path& relative, std::size_t keepBytes) const;
    // The native answers `value` as its int result from now on, whatever it
    // was asked (an invalid handle for a creation native, say).
    void AnswerNativeWith(std::uint64_t hash, std::int32_t value);

    bool ScriptRegistered() const { return script_ != nullptr; }
    bool ScriptStarted() const { return fiber_ != nullptr; }

    // --- the hook's side, called through platform/Hook.h --------------------
    void RegisterScript(HookModule module, ScriptMainFunction function);
    void UnregisterScript(HookModule module);
    void Wait(std::uint32_t milliseconds);
    void NativeInit(std::uint64_t hash);
    void NativePush(std::uint64_t value);
    std::uint64_t* NativeCall();
    std::uint64_t* GlobalPtr(int index);
    // Globals the hook has no block for: getGlobalPtr gives nullptr.
    std::unordered_set<int> unavailableGlobals;
    int AllPeds(int* peds, int capacity) const;

private:
    void BeginFrame();
    void EndFrame();
    // The calling thread is the host's or the running script's.
    bool OnGameThread() const;

    HostOptions options_;
    Host* previous_ = nullptr;
    WorkFolder folder_;

    World world_;
    Cameras cameras_;
    Controls controls_;
    Prompts prompts_;
    Streaming streaming_;
    ScreenEffects screenEffects_;
    HudState hud_;
    NativeTable natives_;
    Journal journal_;
    Keyboard keyboard_;
    TextArena texts_;
    Decorators decorators_;
    std::map<std::int32_t, Rope> ropes_;
    Blips blips_;
    LightDraws lightDraws_;
    DoorsAndImaps doorsAndImaps_;
    Assets assets_;
    TextStyle textStyle_;
    FrameDraws current_;
    FrameDraws last_;

    LibraryEntry entry_ = nullptr;
    ScriptMainFunction script_ = nullptr;
    std::unique_ptr<ScriptFiber> fiber_;
    // Fibers of scripts unregistered since the last frame, their threads
    // ending.
    std::vector<std::unique_ptr<ScriptFiber>> dropped_;
    std::uint64_t wakeFrame_ = 0;
    std::uint32_t wakeTick_ = 0;
    bool inFrame_ = false;

    std::uint64_t frame_ = 0;
    std::uint64_t callHash_ = 0;
    std::vector<std::uint64_t> callArgs_;
    NativeResult result_;
    std::unordered_map<int, std::unique_ptr<std::array<std::uint64_t, 1024>>> globals_;
    std::thread::id ownerThread_ = std::this_thread::get_id();
    mutable std::atomic<int> offThreadCalls_{0};
};

} // namespace sim
