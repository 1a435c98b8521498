// The engine's command-line runner at a terminal (a pseudo-terminal, which
// Windows lacks: the runner's other tests are in test_runner.cpp).
#include <gtest/gtest.h>

#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// At a terminal each line is asked for with "eval> ".
TEST(Runner, PromptsForEachLineAtATerminal) {
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(CHAI_RUNNER_PATH, CHAI_RUNNER_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    // The terminal keeps what is typed until the runner reads it.
    const std::string typed = "6 * 7\nexit(5)\n";
    ASSERT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    std::string output;
    char buf[256];
    for (ssize_t n; (n = read(terminal, buf, sizeof buf)) > 0;)
        output.append(buf, static_cast<std::size_t>(n));
    close(terminal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << output;
    // The terminal echoes what was typed; the runner's own output is the
    // prompt before each line and the result.
    EXPECT_NE(output.find("eval> 42\r\neval> "), std::string::npos) << output;
}

} // namespace
