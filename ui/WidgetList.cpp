#include "ui/WidgetList.h"

#include <algorithm>

namespace EditorUI {

WidgetList& WidgetList::Get() {
    static WidgetList list;
    return list;
}

Widget* WidgetList::Append(std::unique_ptr<Widget> widget) {
    Widget* raw = widget.get();
    if (raw != nullptr)
        items_.push_back(std::move(widget));
    return raw;
}

bool WidgetList::Remove(const Widget* widget) {
    if (widget == nullptr)
        return false;
    auto it = std::find_if(items_.begin(), items_.end(),
                           [widget](const auto& item) { return item.get() == widget; });
    if (it == items_.end())
        return false;
    if (walkDepth_ > 0) {
        removed_.push_back(std::move(*it)); // the slot stays, empty, until the walk ends
    } else {
        items_.erase(it);
    }
    return true;
}

void WidgetList::Clear() {
    if (walkDepth_ > 0) {
        for (auto& item : items_)
            if (item)
                removed_.push_back(std::move(item));
        return;
    }
    items_.clear();
}

bool WidgetList::Contains(const Widget* widget) const {
    return widget != nullptr &&
           std::any_of(items_.begin(), items_.end(),
                       [widget](const auto& item) { return item.get() == widget; });
}

std::size_t WidgetList::Size() const {
    return static_cast<std::size_t>(std::count_if(
        items_.begin(), items_.end(), [](const auto& item) { return item != nullptr; }));
}

std::size_t WidgetList::CountOfKind(int kind) const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [kind](const auto& item) {
            return item != nullptr && item->GetKind() == kind;
        }));
}

void WidgetList::Compact() {
    std::erase_if(items_, [](const auto& item) { return item == nullptr; });
    // The list is tidy before the removed windows' destructors run.
    std::vector<std::unique_ptr<Widget>> doomed;
    doomed.swap(removed_);
}

} // namespace EditorUI
