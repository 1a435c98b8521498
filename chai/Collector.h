// The engine's own: included only inside chai/ and by the engine's own checks.
// Reference cycles among script values (an object holding itself, a lambda
// capturing the variable it is kept in) keep each other alive. The engine
// notes the containers, objects and functions its runs make; a collection
// finds those that nothing outside their own group refers to and breaks
// their links so they are freed.
#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

namespace chai {

struct TypeOps;

struct TrackedValue {
    std::weak_ptr<void> payload;
    const std::type_info* type;
};

// The values an engine's runs made that can hold others, each noted by a
// weak reference. A value dies when its last reference goes, but its block
// (made with its reference count) goes only once its weak reference does:
// so those that have died are forgotten as more are noted, each time the
// list has doubled since it was last looked over, and at kFirstLook entries
// at least. The dead values whose blocks wait are then at most as many as
// those alive, or kFirstLook; the looks cost each value noted two looks at
// a count at most. kFirstLook is small: every engine keeps that many dead
// blocks between its runs, scattered through the values' arenas (BoxPool.h),
// and a map scripts hundreds of entities. At each run's end the values noted
// since the last run's end that died meanwhile (a closure or container a
// run made and dropped) are forgotten at once: their blocks go back to the
// thread's free blocks while they are still in its cache, to be the next
// run's, rather than many runs later, cold.
class TrackedValues {
public:
    static constexpr std::size_t kFirstLook = 64;

    void note(const std::shared_ptr<void>& payload, const std::type_info& type) {
        if (m_values.size() >= m_look_at)
            forget_dead();
        m_values.push_back(TrackedValue{payload, &type});
        ++m_noted;
    }
    // Forgets the values that have died: their blocks go.
    void forget_dead();
    // Forgets the values noted since the last call that have died.
    void forget_dead_since_last();

    std::size_t size() const { return m_values.size(); }
    // Values noted since the last collection, dead ones too.
    std::size_t noted() const { return m_noted; }
    void collected() { m_noted = 0; }
    bool empty() const { return m_values.empty(); }
    std::vector<TrackedValue>& values() { return m_values; }

private:
    std::vector<TrackedValue> m_values;
    // Where the values noted since the last forget_dead_since_last() start
    // (past the end after a look over all of them).
    std::size_t m_since = 0;
    std::size_t m_look_at = kFirstLook;
    std::size_t m_noted = 0;
};

// Whether values of the type of this record can hold other script values,
// and so be part of a cycle: containers, objects, pairs, functions and
// ranges. The engine notes each one it makes.
bool holds_values(const TypeOps* ops);

// Frees the unreachable cycles among `tracked` and forgets what has gone.
// Every thread that runs script code in the engine must be stopped or
// waiting for its turn (the caller holds the engine's EvalLock).
void collect_cycles(TrackedValues& tracked);

} // namespace chai
