#pragma once
// Every native call the editor makes, in order: frame, hash and argument
// slots, and whether a handler answered it. Tests read it to check hashes
// and argument orders; an unhandled call shows up here.
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace sim {

struct JournalEntry {
    std::uint64_t frame = 0;
    std::uint64_t hash = 0;
    std::vector<std::uint64_t> args;
    bool handled = false;
};

class Journal {
public:
    // Oldest entries are dropped beyond `limit`, so a long interactive run
    // does not grow without end.
    explicit Journal(std::size_t limit = 200'000) : limit_(limit) {}

    void Add(JournalEntry entry);
    void Clear() {
        entries_.clear();
        unhandled_.clear();
    }
    const std::deque<JournalEntry>& Entries() const { return entries_; }
    std::vector<JournalEntry> CallsTo(std::uint64_t hash) const;
    std::vector<JournalEntry> Unhandled() const;
    // Every hash no handler answered since the journal started (or was
    // cleared), with its first call: kept even when the entries are dropped.
    const std::map<std::uint64_t, JournalEntry>& UnhandledHashes() const { return unhandled_; }
    std::size_t Count(std::uint64_t hash) const;

private:
    std::size_t limit_;
    std::deque<JournalEntry> entries_;
    std::map<std::uint64_t, JournalEntry> unhandled_;
};

} // namespace sim
