#pragma once
// A list of placed records in placing and loading order, with an index from
// each record's game handle to its place in the list, so that looking a
// placed entity up by handle costs the same at 50,000 records as at 10.
//
// The list is used like the std::vector it wraps; every way of adding or
// removing records keeps the index. A record's handle is fixed once it is in
// the list: code that gives a listed record another handle calls Reindex()
// afterwards. When several records share a handle (0 for records whose
// entity could not be made), the index names the first of them, as a search
// from the front would.
#include "host/Vector3.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace placed {

template <class T> Handle HandleOf(const T& record) {
    return record.handle;
}
template <class T> Handle HandleOf(const std::unique_ptr<T>& record) {
    return record->handle;
}

template <class T> bool Indexed(const T&) {
    return true;
}
template <class T> bool Indexed(const std::unique_ptr<T>& record) {
    return record != nullptr;
}

} // namespace placed

template <class T> class PlacedList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const_iterator cbegin() const { return items_.cbegin(); }
    const_iterator cend() const { return items_.cend(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void reserve(std::size_t n) {
        items_.reserve(n);
        index_.reserve(n);
    }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    T& at(std::size_t i) { return items_.at(i); }
    const T& at(std::size_t i) const { return items_.at(i); }
    T& front() { return items_.front(); }
    const T& front() const { return items_.front(); }
    T& back() { return items_.back(); }
    const T& back() const { return items_.back(); }
    const std::vector<T>& items() const { return items_; }
    operator const std::vector<T>&() const { return items_; }

    void push_back(const T& record) {
        items_.push_back(record);
        Add(items_.size() - 1);
    }
    void push_back(T&& record) {
        items_.push_back(std::move(record));
        Add(items_.size() - 1);
    }
    template <class... Args> T& emplace_back(Args&&... args) {
        items_.emplace_back(std::forward<Args>(args)...);
        Add(items_.size() - 1);
        return items_.back();
    }

    iterator erase(const_iterator where) { return erase(where, where + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        const std::size_t from = static_cast<std::size_t>(first - items_.cbegin());
        const std::size_t count = static_cast<std::size_t>(last - first);
        if (count == 0)
            return items_.begin() + static_cast<difference_type>(from);
        // The erased records' handles leave the index unless an earlier
        // record with the same handle stays first.
        for (std::size_t i = from; i < from + count; ++i) {
            if (!placed::Indexed(items_[i]))
                continue;
            auto found = index_.find(placed::HandleOf(items_[i]));
            if (found != index_.end() && found->second >= from && found->second < from + count)
                index_.erase(found);
        }
        iterator next = items_.erase(first, last);
        // The records after them move down by `count`.
        for (std::size_t i = from; i < items_.size(); ++i) {
            if (!placed::Indexed(items_[i]))
                continue;
            auto [found, added] = index_.try_emplace(placed::HandleOf(items_[i]), i);
            if (!added && found->second == i + count)
                found->second = i;
        }
        return next;
    }
    void pop_back() { erase(items_.cend() - 1); }
    void clear() {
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
        return at == npos ? nullptr : &items_[at];
    }
    const T* Find(Handle handle) const {
        const std::size_t at = IndexOf(handle);
        return at == npos ? nullptr : &items_[at];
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
            if (placed::Indexed(items_[i]))
                expected.try_emplace(placed::HandleOf(items_[i]), i);
        return expected == index_;
    }

private:
    void Add(std::size_t at) {
        if (placed::Indexed(items_[at]))
            index_.try_emplace(placed::HandleOf(items_[at]), at);
    }

    std::vector<T> items_;
    std::unordered_map<Handle, std::size_t> index_;
};
