#include "sim/Journal.h"

namespace sim {

void Journal::Add(JournalEntry entry) {
    if (!entry.handled)
        unhandled_.try_emplace(entry.hash, entry);
    entries_.push_back(std::move(entry));
    while (entries_.size() > limit_)
        entries_.pop_front();
}

std::vector<JournalEntry> Journal::CallsTo(std::uint64_t hash) const {
    std::vector<JournalEntry> out;
    for (const auto& e : entries_)
        if (e.hash == hash)
            out.push_back(e);
    return out;
}

std::vector<JournalEntry> Journal::Unhandled() const {
    std::vector<JournalEntry> out;
    for (const auto& e : entries_)
        if (!e.handled)
            out.push_back(e);
    return out;
}

std::size_t Journal::Count(std::uint64_t hash) const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        n += e.hash == hash ? 1 : 0;
    return n;
}

} // namespace sim
