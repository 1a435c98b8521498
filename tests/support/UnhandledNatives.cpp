// Linked into every test program of the editor: a simulated host whose
// library called a native the simulated game does not answer, or called one
// from a thread other than the script thread, fails the running test when
// the host goes, naming the hashes. A test that means to
// call such natives says so with Host::AllowUnhandledNatives() or
// HostOptions::checkUnhandledNatives = false.
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

void ReportUnhandled(const sim::Host& host) {
    std::ostringstream hashes;
    for (const auto& [hash, first] : host.journal().UnhandledHashes())
        hashes << "\n  0x" << std::hex << std::uppercase << hash << std::dec << " (first on frame "
               << first.frame << ")";
    ADD_FAILURE() << "natives without a handler in the simulated game (add them under "
                     "sim/natives/):"
                  << hashes.str();
}

void ReportOffThread(const sim::Host& host) {
    ADD_FAILURE() << host.OffThreadNativeCalls()
                  << " native calls from a thread other than the script thread (the game "
                     "would crash); the simulated game refused them";
}

const bool kRegistered = [] {
    sim::Host::SetUnhandledNativesReport(&ReportUnhandled);
    sim::Host::SetOffThreadNativesReport(&ReportOffThread);
    return true;
}();

} // namespace
