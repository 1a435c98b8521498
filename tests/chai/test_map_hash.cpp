// The hash behind Maps and object attributes, against keys built to defeat
// it without knowing the process's seed: keys that differ only before eight
// bytes equal to one of the hash's fixed constants (a chunk that zeroed a
// multiplication would make them all hash alike), under the process's hash
// and a table's own salted one, and a Map filled with them in a script;
// and a seed of each process's own, seen from processes of this program.
#include "chai/StringMap.h"

#include "TempDir.h"
#include "chai/ChaiScript.h"
#include "chai/Interpreter.h"
#include "chai/Limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

using chai::key_hash;
using chai::detail::kHashConstants;

// The eight bytes of c as the hash reads them from a key.
std::string bytes_of(std::uint64_t c) {
    std::string out(8, '\0');
    std::memcpy(out.data(), &c, 8);
    return out;
}

// A distinct prefix of `length` bytes for each i (its last bytes the
// number, so that every eight-byte chunk of it may differ).
std::string prefix(size_t i, size_t length) {
    std::string p(length, 'p');
    const std::string n = std::to_string(i);
    p.replace(length - n.size(), n.size(), n);
    return p;
}

struct Shape {
    const char* name;
    size_t prefix;      // bytes before the constant: it falls on a chunk
    std::string suffix; // bytes after it
};

// The constant as a chunk of the loop over eight-byte chunks, and as the
// last eight bytes of the key.
const Shape kShapes[] = {
    {"last eight bytes", 8, ""},
    {"last eight bytes after 16", 16, ""},
    {"a chunk before 8", 8, "tail0001"},
    {"a chunk before 1", 8, "t"},
    {"second of 3 chunks", 8, "tail000x-end"},
    {"third chunk", 16, "tail0001"},
};

// Keys prefix(i) + constant + suffix, for `count` values of i.
std::vector<std::string> keys_around(std::uint64_t c, const Shape& shape, size_t count) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < count; ++i)
        keys.push_back(prefix(i, shape.prefix) + bytes_of(c) + shape.suffix);
    return keys;
}

// 1,000 keys differing before each of the hash's constants hash apart
// under the process's hash and salted ones: no more alike than random
// 32-bit hashes (about one pair in 10,000 sets of keys), where a chunk that
// zeroed the state would leave them all with one hash.
TEST(KeyHash, KeysAroundTheHashsConstantsHashApart) {
    const std::uint64_t salts[] = {0, 1, 0x9e3779b97f4a7c15ull};
    for (const std::uint64_t c : kHashConstants) {
        for (const Shape& shape : kShapes) {
            const std::vector<std::string> keys = keys_around(c, shape, 1000);
            for (const std::uint64_t salt : salts) {
                std::set<std::uint32_t> hashes;
                for (const std::string& k : keys)
                    hashes.insert(key_hash(k, salt));
                EXPECT_GE(hashes.size(), keys.size() - 2)
                    << std::hex << c << " " << shape.name << " salt " << salt;
            }
        }
    }
}

// The steps a script takes to fill a Map with `keys` and read each back.
std::int64_t fill_steps(const std::vector<std::string>& keys) {
    chai::ChaiScript engine;
    engine.add(chai::fun([&] {
                   chai::Vector out;
                   for (const auto& k : keys)
                       out.push_back(chai::Value::make(k));
                   return out;
               }),
               "keys");
    engine.add(chai::fun([]() {
                   return static_cast<std::int64_t>(chai::MemoryScope::current()->run->steps);
               }),
               "steps_now");
    return engine.eval<std::int64_t>("var ks = keys(); var s0 = steps_now(); var m = Map()\n"
                                     "for (k : ks) { m[k] = 1 } for (k : ks) { m[k] += 1 }\n"
                                     "steps_now() - s0");
}

// A script filling a Map with 5,000 keys around a constant takes about the
// steps ordinary keys take, where keys of one hash would walk (and count)
// a run of thousands of slots for each.
TEST(KeyHash, AMapOfKeysAroundAConstantCostsWhatOrdinaryKeysCost) {
    std::vector<std::string> ordinary;
    for (size_t i = 0; i < 5000; ++i)
        ordinary.push_back(prefix(i, 16) + "ordinary" + "tail0001");
    const std::int64_t of_ordinary = fill_steps(ordinary);
    for (const std::uint64_t c : kHashConstants) {
        const std::int64_t of_crafted = fill_steps(keys_around(c, kShapes[5], 5000));
        EXPECT_LE(of_crafted, 2 * of_ordinary) << std::hex << c << std::dec << " " << of_ordinary;
    }
}

// --- A seed of each process's own -------------------------------------------

// Set for a run of this program started by the test below: the file that
// run writes its hashes to.
constexpr const char* kHashesTo = "KESTRIN_TEST_KEY_HASHES_TO";

// This process's hashes of a few keys of every length the hash treats
// apart.
std::string hashes_line() {
    std::string line;
    for (const char* k :
         {"a", "abc", "name", "position", "object_123456", "a key past sixteen bytes"})
        line += std::to_string(key_hash(k)) + " ";
    line += std::to_string(key_hash(std::string(100, 'k')));
    return line;
}

std::string this_program() {
#if defined(_WIN32)
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, n);
#else
    return std::filesystem::read_symlink("/proc/self/exe").string();
#endif
}

void set_env(const char* name, const std::string& value) {
#if defined(_WIN32)
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

void unset_env(const char* name) {
#if defined(_WIN32)
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

// Runs this test alone in a new process of this program, which writes its
// hashes to `to`; gives what it wrote.
std::string hashes_of_another_process(const std::string& to, const std::string& log) {
    std::string command = "\"" + this_program() +
                          "\" --test_file=test_map_hash "
                          "--gtest_filter=KeyHash.EachProcessHasItsOwnSeed > \"" +
                          log + "\" 2>&1";
#if defined(_WIN32)
    command = "\"" + command + "\""; // cmd.exe takes off the outer quotes
#endif
    set_env(kHashesTo, to);
    const int code = std::system(command.c_str());
    unset_env(kHashesTo);
    std::ifstream in(to);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    std::ifstream log_in(log);
    const std::string output{std::istreambuf_iterator<char>(log_in), {}};
    EXPECT_EQ(code, 0) << output;
    EXPECT_FALSE(written.empty()) << output;
    return written;
}

// Two processes hash the same keys differently: the seed is drawn anew in
// each (a constant one would give every process, and every map's author,
// the same hash to build colliding keys against). Seeds of 64 random bits
// agree by chance far too rarely to matter.
TEST(KeyHash, EachProcessHasItsOwnSeed) {
    if (const char* to = std::getenv(kHashesTo); to && *to) {
        // The run started below: it only writes its hashes.
        std::ofstream(to) << hashes_line();
        return;
    }
    chai::test::TempDir dir;
    const auto in_dir = [&](const char* name) {
        return (std::filesystem::path(dir.path()) / name).string();
    };
    const std::string first = hashes_of_another_process(in_dir("first.txt"), in_dir("first.log"));
    const std::string second =
        hashes_of_another_process(in_dir("second.txt"), in_dir("second.log"));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_NE(first, hashes_line());
    EXPECT_NE(second, hashes_line());
}

} // namespace
