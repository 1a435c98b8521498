// Every test program that runs scripts looks at a script file again at each
// run, as the engine did before it waited a short interval between looks: a
// test that rewrites a file sees the change at the next run, however long
// the machine took to get there. The interval's own checks set it back and
// drive its clock (tests/chai/test_look_interval.cpp).
#include "chai/FileRoot.h"

namespace {
const bool kLookEveryRun = [] {
    chai::set_file_look_interval(std::chrono::nanoseconds(0));
    return true;
}();
} // namespace
