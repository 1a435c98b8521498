// Linked into every test program of the editor: a simulated host whose
// library called a native the simulated game does not answer fails the
// running test when the host goes, naming the hashes. A test that means to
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

const bool kRegistered = [] {
    sim::Host::SetUnhandledNativesReport(&ReportUnhandled);
    return true;
}();

} // namespace
