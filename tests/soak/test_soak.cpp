// The soak test: a seeded random player plays the editor for
// KESTRIN_SOAK_FRAMES frames (default 5,000). Afterwards nothing has crashed,
// no record keeps a handle the game no longer has, every saved map loads back
// to what was saved (field by field, in what the map format keeps), every
// script engine has the run bounds after every step (an engine renewed
// without them fails the soak there, before a runaway script could hold a
// frame for ever), and the heap in use stays flat after the warm-up. A
// failure prints the seed (KESTRIN_SOAK_SEED=<seed> replays it; with
// KESTRIN_SOAK_KEY_THREAD=0 the replay is exact).
#include "SoakChecks.h"
#include "SoakPlayer.h"

#include "mainloop/Entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>

namespace {

// The sanitizers allocate in their own way and keep freed memory in
// quarantine, so the heap figures say nothing about the editor under them:
// they are printed, the bound is checked in the plain build.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryIsMeaningful = false;
#else
constexpr bool kMemoryIsMeaningful = true;
#endif

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

// The kind of an action for the summary: its first word, and the second for
// the placing and script actions.
std::string Kind(const std::string& action) {
    std::size_t end = action.find(' ');
    const std::string first = action.substr(0, end);
    if (end != std::string::npos &&
        (first == "start" || first == "place" || first == "script" || first == "hold"))
        end = action.find(' ', end + 1);
    return action.substr(0, end);
}

std::string Trail(const std::deque<std::string>& actions) {
    std::string text;
    for (const std::string& a : actions)
        text += "  " + a + "\n";
    return text;
}

TEST(Soak, ARandomPlayerLeavesNoDeadRecordAndKeepsMemoryFlat) {
    const std::uint64_t frames = EnvNumber("KESTRIN_SOAK_FRAMES", 5000);
    const std::uint64_t seed = EnvNumber("KESTRIN_SOAK_SEED", 20261214);
    soak::PlayerOptions options;
    options.seed = seed;
    options.keyThread = EnvNumber("KESTRIN_SOAK_KEY_THREAD", 1) != 0;
    const std::string replay = "soak seed " + std::to_string(seed) +
                               " (replay: KESTRIN_SOAK_SEED=" + std::to_string(seed) +
                               " KESTRIN_SOAK_FRAMES=" + std::to_string(frames) + ")";
    SCOPED_TRACE(replay);
    std::printf("%s\n", replay.c_str());

    // The simulated game keeps no record of the answered calls, so that the
    // heap is the editor's (unanswered calls are still caught).
    sim::HostOptions hostOptions;
    hostOptions.journalAnsweredCalls = false;
    sim::Host host(hostOptions);
    host.StartLibrary(DllMain);
    host.RunFrames(3);
    soak::Player player(host, options);

    const std::uint64_t start = host.Frame();
    const std::uint64_t warmUp = start + frames / 4;
    std::size_t warmBytes = 0, peakBytes = 0, warmHeap = 0;
    std::deque<std::string> trail;
    std::map<std::string, int> actions;
    std::uint64_t steps = 0;
    while (host.Frame() - start < frames) {
        trail.push_back(player.Step());
        ++actions[Kind(trail.back())];
        if (trail.size() > 40)
            trail.pop_front();
        ++steps;
        if (warmBytes == 0 && host.Frame() >= warmUp) {
            warmBytes = soak::ResidentBytes();
            warmHeap = soak::HeapInUse();
        }
        if (warmBytes != 0)
            peakBytes = std::max(peakBytes, soak::ResidentBytes());
        auto dead = soak::DeadRecords(host);
        for (std::string& line : soak::UnboundedEngines())
            dead.push_back(std::move(line));
        if (!dead.empty() || !player.problems().empty()) {
            std::string what = dead.empty() ? player.problems().front() : dead.front();
            FAIL() << "at frame " << host.Frame() << " after step " << steps << ": " << what
                   << "\nlast actions:\n"
                   << Trail(trail);
        }
    }
    const std::size_t endBytes = soak::ResidentBytes();
    const std::size_t endHeap = soak::HeapInUse();
    std::printf("soak: heap in use after warm-up %.2f MB, end %.2f MB\n", warmHeap / 1e6,
                endHeap / 1e6);
    std::printf("soak: %llu frames, %llu steps, %zu maps saved; resident memory after warm-up "
                "%.1f MB, peak %.1f MB, end %.1f MB\n",
                static_cast<unsigned long long>(host.Frame() - start),
                static_cast<unsigned long long>(steps), player.saved().size(), warmBytes / 1e6,
                peakBytes / 1e6, endBytes / 1e6);
    std::size_t ended = 0;
    for (const std::string& line : host.LogLines())
        ended += line.find("Run budget exceeded") != std::string::npos;
    std::printf("  runaway script runs ended by the run budget: %zu\n", ended);
    for (const auto& [name, count] : actions)
        std::printf("  %6d  %s\n", count, name.c_str());
    // Flat after the warm-up: the lists and engines of a map come and go, the
    // heap does not keep growing with the frames played. The slack covers a
    // map larger at the end than at the quarter and the rows a broad search
    // keeps for the next one (about 2 MB, from the first broad search on); a
    // leak of 1.5 kB a frame over the default run's last three quarters is
    // more.
    if (kMemoryIsMeaningful) {
        EXPECT_LT(endHeap, warmHeap + warmHeap / 10 + (4u << 20))
            << "heap in use grew from " << warmHeap << " to " << endHeap;
    }
}

} // namespace
