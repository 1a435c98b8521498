#pragma once
// A list of placed records in placing and loading order, with an index from
// each record's game handle to its place in the list, so that looking a
// placed entity up by handle costs the same at 50,000 records as at 10.
//
// The list is used like a std::vector (its records, though, stay where they
// are: see PlacedSlots); every way of adding or
// removing records keeps the index. A record's handle is fixed once it is in
// the list: code that gives a listed record another handle calls Reindex()
// afterwards. When several records share a handle (0 for records whose
// entity could not be made), the index names the first of them, as a search
// from the front would.
#include "host/Vector3.h"

#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace placed {

// A record's key in the index: its game handle, or a light's id (a light
// is no game entity).
template <class T> Handle HandleOf(const T& record) {
    if constexpr (requires { record.handle; })
        return record.handle;
    else
        return static_cast<Handle>(record.id);
}
template <class T> Handle HandleOf(const std::unique_ptr<T>& record) {
    return record->handle;
}

// Records with a script: the placed objects, peds and lights.
template <class T>
concept Scripted = requires(const T& record) {
    record.engines;
};
template <class T> constexpr bool ListsScripts = Scripted<T>;
template <class U> constexpr bool ListsScripts<std::unique_ptr<U>> = Scripted<U>;

// Called before a list of scripted records gains or loses a record: every
// async task of the entity scripts is stopped first (StopEntityTasks,
// entities/ScriptRunners.h), so that no task runs while the lists change.
void BeforeScriptedListChanges();

template <class T> void BeforeChange() {
    if constexpr (ListsScripts<T>)
        BeforeScriptedListChanges();
}

template <class T> bool Indexed(const T&) {
    return true;
}
template <class T> bool Indexed(const std::unique_ptr<T>& record) {
    return record != nullptr;
}

} // namespace placed

// Where a list keeps its records: each record of a list of values in a heap
// block of its own, so that a record stays where it is for its whole life
// in the list, whatever is added before or after it or removed around it (a
// script's entity variable and its tasks refer to the record by address);
// a list of owning pointers keeps the pointers, whose records stay put
// already.
template <class T> struct PlacedSlots {
    using Slot = std::unique_ptr<T>;
    static T& Get(Slot& slot) { return *slot; }
    static const T& Get(const Slot& slot) { return *slot; }
    template <class... Args> static Slot Make(Args&&... args) {
        return std::make_unique<T>(std::forward<Args>(args)...);
    }
};
template <class U> struct PlacedSlots<std::unique_ptr<U>> {
    using Slot = std::unique_ptr<U>;
    static Slot& Get(Slot& slot) { return slot; }
    static const Slot& Get(const Slot& slot) { return slot; }
    template <class... Args> static Slot Make(Args&&... args) {
        return Slot(std::forward<Args>(args)...);
    }
};

// A random-access iterator over the slots that gives the records.
template <class T, class SlotIterator, class Value> class PlacedIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<Value>;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    PlacedIterator() = default;
    explicit PlacedIterator(SlotIterator at) : at_(at) {}
    // A changing iterator gives a reading one.
    template <class Other, class OtherValue>
    requires(std::is_convertible_v<Other, SlotIterator> && !std::is_same_v<Other, SlotIterator>)
        PlacedIterator(const PlacedIterator<T, Other, OtherValue>& other)
        : at_(other.Base()) {}

    reference operator*() const { return PlacedSlots<T>::Get(*at_); }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }
    PlacedIterator& operator++() {
        ++at_;
        return *this;
    }
    PlacedIterator operator++(int) { return PlacedIterator(at_++); }
    PlacedIterator& operator--() {
        --at_;
        return *this;
    }
    PlacedIterator operator--(int) { return PlacedIterator(at_--); }
    PlacedIterator& operator+=(difference_type n) {
        at_ += n;
        return *this;
    }
    PlacedIterator& operator-=(difference_type n) {
        at_ -= n;
        return *this;
    }
    friend PlacedIterator operator+(PlacedIterator i, difference_type n) { return i += n; }
    friend PlacedIterator operator+(difference_type n, PlacedIterator i) { return i += n; }
    friend PlacedIterator operator-(PlacedIterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const PlacedIterator& a, const PlacedIterator& b) {
        return a.at_ - b.at_;
    }
    friend bool operator==(const PlacedIterator& a, const PlacedIterator& b) {
        return a.at_ == b.at_;
    }
    friend auto operator<=>(const PlacedIterator& a, const PlacedIterator& b) {
        return a.at_ <=> b.at_;
    }
    SlotIterator Base() const { return at_; }

private:
    SlotIterator at_{};
};

template <class T> class PlacedList {
    using Slots = PlacedSlots<T>;
    using Slot = typename Slots::Slot;

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = PlacedIterator<T, typename std::vector<Slot>::iterator, T>;
    using const_iterator = PlacedIterator<T, typename std::vector<Slot>::const_iterator, const T>;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }
    const_iterator begin() const { return const_iterator(items_.cbegin()); }
    const_iterator end() const { return const_iterator(items_.cend()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void reserve(std::size_t n) {
        items_.reserve(n);
        index_.reserve(n);
    }
    T& operator[](std::size_t i) { return Slots::Get(items_[i]); }
    const T& operator[](std::size_t i) const { return Slots::Get(items_[i]); }
    T& at(std::size_t i) { return Slots::Get(items_.at(i)); }
    const T& at(std::size_t i) const { return Slots::Get(items_.at(i)); }
    T& front() { return Slots::Get(items_.front()); }
    const T& front() const { return Slots::Get(items_.front()); }
    T& back() { return Slots::Get(items_.back()); }
    const T& back() const { return Slots::Get(items_.back()); }

    void push_back(const T& record) requires std::is_copy_constructible_v<T> {
        placed::BeforeChange<T>();
        items_.push_back(Slots::Make(record));
        Add(items_.size() - 1);
    }
    void push_back(T&& record) {
        placed::BeforeChange<T>();
        items_.push_back(Slots::Make(std::move(record)));
        Add(items_.size() - 1);
    }
    template <class... Args> T& emplace_back(Args&&... args) {
        placed::BeforeChange<T>();
        items_.push_back(Slots::Make(std::forward<Args>(args)...));
        Add(items_.size() - 1);
        return back();
    }

    iterator erase(const_iterator where) { return erase(where, where + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        const std::size_t from = static_cast<std::size_t>(first - cbegin());
        const std::size_t count = static_cast<std::size_t>(last - first);
        if (count == 0)
            return begin() + static_cast<difference_type>(from);
        placed::BeforeChange<T>();
        // The erased records' handles leave the index unless an earlier
        // record with the same handle stays first.
        for (std::size_t i = from; i < from + count; ++i) {
            if (!placed::Indexed((*this)[i]))
                continue;
            auto found = index_.find(placed::HandleOf((*this)[i]));
            if (found != index_.end() && found->second >= from && found->second < from + count)
                index_.erase(found);
        }
        iterator next(items_.erase(first.Base(), last.Base()));
        // The records after them move down by `count` in the list (each
        // stays where it is in memory).
        for (std::size_t i = from; i < items_.size(); ++i) {
            if (!placed::Indexed((*this)[i]))
                continue;
            auto [found, added] = index_.try_emplace(placed::HandleOf((*this)[i]), i);
            if (!added && found->second == i + count)
                found->second = i;
        }
        return next;
    }
    void pop_back() { erase(cend() - 1); }
    void clear() {
        placed::BeforeChange<T>();
        items_.clear();
        index_.clear();
    }

    // The position of the first record with the handle, or npos.
    std::size_t IndexOf(Handle handle) const {
        auto found = index_.find(handle);
        return found == index_.end() ? npos : found->second;
    }
    bool Contains(Handle handle) const { return index_.find(handle) != index_.end(); }
    T* Find(Handle handle) {
        const std::size_t at = IndexOf(handle);
        return at == npos ? nullptr : &(*this)[at];
    }
    const T* Find(Handle handle) const {
        const std::size_t at = IndexOf(handle);
        return at == npos ? nullptr : &(*this)[at];
    }

    // Builds the index again from the records (after a listed record was
    // given another handle).
    void Reindex() {
        index_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i)
            Add(i);
    }

    // Whether the index names exactly the first record of every handle in
    // the list.
    bool IndexAgrees() const {
        std::unordered_map<Handle, std::size_t> expected;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (placed::Indexed((*this)[i]))
                expected.try_emplace(placed::HandleOf((*this)[i]), i);
        return expected == index_;
    }

private:
    void Add(std::size_t at) {
        if (placed::Indexed((*this)[at]))
            index_.try_emplace(placed::HandleOf((*this)[at]), at);
    }

    std::vector<Slot> items_;
    std::unordered_map<Handle, std::size_t> index_;
};
