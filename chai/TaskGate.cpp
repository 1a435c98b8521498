/*
 * Keeps one unowned gate pointer in an atomic; setting another frees nothing.
 */
#include "chai/TaskGate.h"

#include <atomic>

namespace chai {

namespace {
std::atomic<TaskGate*> g_gate{nullptr};
} // namespace

void set_task_gate(TaskGate* gate) {
    g_gate.store(gate);
}

TaskGate* task_gate() {
    return g_gate.load();
}

} // namespace chai
