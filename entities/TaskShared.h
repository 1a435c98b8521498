#pragma once
// A field of a placed record that a script's async task may read or set
// (through the entity's own functions, which run on any thread: Binders.h,
// RecordOnly) while the script thread reads or sets it outside the engine's
// turn: drawing the light every frame, the menus, saving. Each read and each
// write is one atomic access in relaxed order: never torn, never a data
// race, and on the processors the editor runs on as cheap as a plain one (a
// plain load or store). It orders nothing else. A value made of several
// fields (a light's colour, its position) is set field by field, so a frame
// drawn while a task sets it may take some fields new and the others old,
// each one a value the task set; the next frame takes them all.
//
// It reads and is assigned as the plain field was (a copy copies the value),
// so the records stay copyable and code that only reads or assigns the field
// is the same.
#include "host/Vector3.h"

#include <atomic>

template <class T> class TaskShared {
    static_assert(std::atomic<T>::is_always_lock_free, "a shared field is one lock-free access");

public:
    TaskShared(T value = T{}) noexcept : value_(value) {}
    TaskShared(const TaskShared& other) noexcept : value_(other.load()) {}
    TaskShared& operator=(const TaskShared& other) noexcept {
        store(other.load());
        return *this;
    }
    TaskShared& operator=(T value) noexcept {
        store(value);
        return *this;
    }
    operator T() const noexcept { return load(); }

    T load() const noexcept { return value_.load(std::memory_order_relaxed); }
    void store(T value) noexcept { value_.store(value, std::memory_order_relaxed); }

private:
    std::atomic<T> value_;
};

// A position: x, y and z each shared as above.
template <> class TaskShared<Vector3> {
public:
    TaskShared(const Vector3& value = {}) noexcept : x_(value.x), y_(value.y), z_(value.z) {}
    TaskShared(const TaskShared& other) noexcept : TaskShared(other.load()) {}
    TaskShared& operator=(const TaskShared& other) noexcept {
        store(other.load());
        return *this;
    }
    TaskShared& operator=(const Vector3& value) noexcept {
        store(value);
        return *this;
    }
    operator Vector3() const noexcept { return load(); }

    Vector3 load() const noexcept { return Vector3(x_.load(), y_.load(), z_.load()); }
    void store(const Vector3& value) noexcept {
        x_.store(value.x);
        y_.store(value.y);
        z_.store(value.z);
    }

private:
    TaskShared<float> x_, y_, z_;
};
