#pragma once
// The open windows, in the order they were opened. The list owns them: a
// window that leaves it is destroyed. Windows may leave the list while the
// list is being walked (a window closing itself in its own Update, the Num
// Lock toast closed from the walk); such a window is destroyed only when the
// outermost walk has finished, and the walk goes on with the next window.
#include "ui/Widget.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace EditorUI {

class WidgetList {
public:
    // The one list of the process.
    static WidgetList& Get();

    // Appends the window and returns it (still owned by the list).
    Widget* Append(std::unique_ptr<Widget> widget);
    template <class W> W* Open(std::unique_ptr<W> widget) {
        W* raw = widget.get();
        Append(std::move(widget));
        return raw;
    }

    // Takes the window out of the list; false when it is not in it.
    bool Remove(const Widget* widget);
    // Takes every window out (the editor's close).
    void Clear();

    bool Contains(const Widget* widget) const;
    // Windows in the list, removed ones not counted.
    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }
    std::size_t CountOfKind(int kind) const;

    // Calls visit(widget) for each window in list order, also for windows
    // appended during the walk, never for one removed before its turn.
    // visit returns false to end the walk early.
    template <class Visit> void Walk(Visit&& visit) {
        WalkGuard guard(*this);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Widget* widget = items_[i].get();
            if (widget == nullptr)
                continue;
            if (!visit(*widget))
                break;
        }
    }

private:
    struct WalkGuard {
        explicit WalkGuard(WidgetList& list) : list(list) { ++list.walkDepth_; }
        ~WalkGuard() {
            if (--list.walkDepth_ == 0)
                list.Compact();
        }
        WidgetList& list;
    };
    void Compact();

    std::vector<std::unique_ptr<Widget>> items_;
    // Windows removed during a walk, destroyed when it ends.
    std::vector<std::unique_ptr<Widget>> removed_;
    int walkDepth_ = 0;
};

} // namespace EditorUI
