// kestrin-sim's terminal view in a pseudo-terminal, driven by keys alone: open
// the editor, search, place an object by holding its key, save the map by
// holding Enter, quit, and read the saved map.
//
// The program runs its frames in real time. The test never sleeps for a set
// time to let something happen: it waits (with generous time-outs, for slow
// sanitizer machines) until the screen shows what a key did, and holds a key
// by sending the terminal's repeats until the screen shows the hold's result.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(120);

// Drops ANSI escape sequences.
std::string Plain(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\x1b') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '[') {
            i += 2;
            while (i < text.size() && !(text[i] >= '@' && text[i] <= '~'))
                ++i;
        }
    }
    return out;
}

class SimTerminal {
public:
    SimTerminal(const fs::path& dir) {
        winsize size{};
        size.ws_row = 60;
        size.ws_col = 200;
        pid_ = forkpty(&fd_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("TERM", "xterm", 1);
            execl(KESTRIN_SIM_PATH, "kestrin-sim", "--dir", dir.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~SimTerminal() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }
    SimTerminal(const SimTerminal&) = delete;
    SimTerminal& operator=(const SimTerminal&) = delete;

    bool Started() const { return pid_ > 0 && fd_ >= 0; }

    void Send(const std::string& bytes) {
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The last whole screen drawn, without colours.
    std::string Screen() const {
        const std::size_t end = output_.rfind("\x1b[J");
        if (end == std::string::npos)
            return "";
        const std::size_t start = output_.rfind("\x1b[H", end);
        return Plain(output_.substr(start == std::string::npos ? 0 : start, end - start));
    }

    // Reads output until the screen satisfies `ready`, while `each` (if any)
    // runs every 20 ms: false when the patience ran out or the program ended.
    bool WaitUntil(const std::function<bool(const std::string&)>& ready,
                   const std::function<void()>& each = nullptr) {
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            if (ready(Screen()))
                return true;
            if (each)
                each();
            if (!Read(20))
                return ready(Screen());
        }
        return false;
    }
    bool WaitFor(const std::string& text) {
        return WaitUntil([&](const std::string& s) { return s.find(text) != std::string::npos; });
    }
    // Holds a key: sends it as a terminal repeats a held key until the screen
    // shows `text`.
    bool HoldUntil(const std::string& key, const std::string& text) {
        return WaitUntil([&](const std::string& s) { return s.find(text) != std::string::npos; },
                         [&] { Send(key); });
    }

    // The frame the last screen shows (its first line counts them), or 0.
    unsigned long Frame() const {
        const std::string screen = Screen();
        const std::size_t at = screen.find(" frame ");
        return at == std::string::npos ? 0 : std::stoul(screen.substr(at + 7));
    }
    // Waits until `frames` more frames of game time have run: for the menu's
    // input delay after it opens, counted in the game's time, not the clock's.
    bool WaitFrames(unsigned long frames) {
        const unsigned long target = Frame() + frames;
        return WaitUntil([&](const std::string&) { return Frame() >= target; });
    }

    // Waits for the program to end; its exit status, or -1.
    int Exit() {
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            Read(20);
        }
        return -1;
    }

    const std::string& Output() const { return output_; }

private:
    // Output that arrives within `ms`; false at the end of output.
    bool Read(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return true;
        char buffer[65536];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        if (output_.size() > (8u << 20))
            output_.erase(0, output_.size() - (1u << 20)); // keep the recent screens
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    bool exited_ = false;
    std::string output_;
};

// Types a word into the open text field one key at a time, each once the
// field shows the letters before it (a letter is added when its key is let go).
void TypeInto(SimTerminal& term, const std::string& word, const std::string& shownAs) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        term.Send(std::string(1, word[i]));
        ASSERT_TRUE(term.WaitFor("\"" + shownAs.substr(0, i + 1) + "\""))
            << "typed " << word.substr(0, i + 1) << ":\n"
            << term.Screen();
    }
}

TEST(TerminalView, KeysAloneBuildAndSaveAMap) {
    const fs::path dir = fs::temp_directory_path() / ("kestrin-pty-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(KESTRIN_SOURCE_DIR) / "package" / "Kestrin", dir / "Kestrin",
             fs::copy_options::recursive);

    {
        SimTerminal term(dir);
        ASSERT_TRUE(term.Started());
        ASSERT_TRUE(term.WaitFor("editor: closed")) << term.Output();
        ASSERT_TRUE(term.WaitFor("Ctrl-Q or F10 quit")) << "the key help";

        term.Send("\x1b[15~"); // F5
        ASSERT_TRUE(term.WaitFor("[Kestrin]")) << term.Screen();
        ASSERT_TRUE(term.WaitFor("editor: idle")) << term.Screen();
        ASSERT_TRUE(term.WaitFrames(40)); // the menu takes keys after a delay

        term.Send("\t");
        ASSERT_TRUE(term.WaitFor("window search")) << term.Screen();
        ASSERT_NO_FATAL_FAILURE(TypeInto(term, "barr", "BARR"));
        term.Send("el"); // the rest pasted in one write
        ASSERT_TRUE(term.WaitFor("\"BARREL\"")) << term.Screen();
        term.Send("\r");
        ASSERT_TRUE(term.WaitFor("[Results]")) << term.Screen();
        ASSERT_TRUE(term.WaitFor("> P_CANNONBARREL01X")) << term.Screen();
        ASSERT_TRUE(term.WaitFrames(40));

        // The search was made on Enter's release: the busy flag it set ends
        // by itself, as Enter counts as let go with no repeat coming.
        ASSERT_TRUE(term.WaitUntil([](const std::string& s) {
            return s.find("busy until") == std::string::npos;
        })) << term.Screen();
        // Enter on the first result: placing it, with the game's prompts
        // shown with their keys.
        term.Send("\r");
        ASSERT_TRUE(term.WaitFor("editor: placing object")) << term.Screen();
        // The mode line names the model being placed.
        ASSERT_TRUE(term.WaitUntil([](const std::string& s) {
            const std::size_t line = s.find("editor: placing object");
            return line != std::string::npos &&
                   s.substr(line, s.find('\n', line) - line).find("P_CANNONBARREL01X") !=
                       std::string::npos;
        })) << term.Screen();
        ASSERT_TRUE(term.WaitUntil([](const std::string& s) {
            return s.find("busy until") == std::string::npos;
        })) << "Enter's release clears the busy flag:\n"
            << term.Screen();
        ASSERT_TRUE(term.WaitFor("[Space] Place")) << term.Screen();

        // Holding Space (the game's jump control) places it.
        ASSERT_TRUE(term.HoldUntil(" ", "placed: 1 objects")) << term.Screen();
        ASSERT_TRUE(term.WaitFor("editor: object selected")) << term.Screen();
        // The left mouse button's stand-in accepts the selection's settings.
        ASSERT_TRUE(term.WaitFor("[F1 (left click)] Accept settings")) << term.Screen();
        ASSERT_TRUE(term.HoldUntil("\x1bOP", "editor: idle")) << term.Screen();

        // Back (Insert, the Num 0 key) to the main menu, then "Save Map".
        term.Send("\x1b[2~");
        ASSERT_TRUE(term.WaitFor("[Kestrin]")) << term.Screen();
        ASSERT_TRUE(term.WaitFrames(40));
        term.Send("\x1b[B"); // Down
        ASSERT_TRUE(term.WaitFor("> Save Map")) << term.Screen();
        ASSERT_TRUE(term.WaitFrames(40));
        term.Send("\r");
        ASSERT_TRUE(term.WaitFor("window save map")) << term.Screen();
        ASSERT_TRUE(term.WaitFor("[Enter] Save  hold 500 ms")) << term.Screen();
        ASSERT_NO_FATAL_FAILURE(TypeInto(term, "ptymap", "PTYMAP"));
        // Holding Enter fills the hold and saves.
        ASSERT_TRUE(term.HoldUntil("\r", "Map Saved")) << term.Screen();
        ASSERT_TRUE(term.WaitFor("map: PTYMAP")) << term.Screen();

        // Ctrl+C is the editor's key, not a way out: the program still runs.
        term.Send("\x03");
        term.Send("\x11"); // Ctrl-Q
        EXPECT_EQ(term.Exit(), 0);
        EXPECT_NE(term.Output().find("kestrin-sim: stopped after"), std::string::npos);
        // Last, out of the view: how to check a script of this game folder.
        const std::string checker = "Script checker: cd " + dir.string() + " && ";
        const std::size_t told = term.Output().rfind(checker);
        EXPECT_NE(told, std::string::npos) << term.Output();
        EXPECT_GT(told, term.Output().find("kestrin-sim: stopped after"));
    }

    std::ifstream in(dir / "Kestrin" / "Maps" / "ptymap.xml");
    ASSERT_TRUE(in.good()) << "the saved map";
    std::stringstream text;
    text << in.rdbuf();
    const std::string map = text.str();
    // P_CANNONBARREL01X, the first result, once.
    const std::string object = "<Object Hash=\"-1097138770\"";
    ASSERT_NE(map.find(object), std::string::npos) << map;
    EXPECT_EQ(map.find(object, map.find(object) + 1), std::string::npos) << map;
    fs::remove_all(dir);
}

} // namespace
