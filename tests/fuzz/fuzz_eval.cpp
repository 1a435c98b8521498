// libFuzzer target: evaluates the input as a script in a fresh engine with
// tight limits. Every way a script can end (value, eval_error, uncaught
// throw) is fine; a crash, a sanitizer report, a leak, a hang or another
// exception reaching the host is a finding.
#include "chai/ChaiScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096)
        return -1;
    std::string script(reinterpret_cast<const char*>(data), size);
    chai::Limits limits;
    limits.max_steps = 200'000;
    limits.max_time = std::chrono::milliseconds(2000);
    limits.max_memory = std::size_t{64} << 20;
    limits.max_size = 1'000'000;
    limits.max_tasks = 2;
    // No folder is readable: eval_file and use find nothing.
    chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{"/nonexistent/kestrin-fuzz"});
    engine.set_limits(limits);
    engine.set_print_handler([](const std::string&) {});
    try {
        chai::Value v = engine.eval(script);
        engine.add(v, "result__");
        engine.eval("to_string(result__)");
    } catch (const chai::exception::eval_error&) {
    } catch (const chai::ThrownValue&) {
    }
    return 0;
}
