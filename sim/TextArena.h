#pragma once
// Game texts made by the string natives. Each stays valid until the frame
// after the one that made it begins.
#include <deque>
#include <string>

namespace sim {

class TextArena {
public:
    const char* Make(std::string text) {
        texts_.push_back(std::move(text));
        return texts_.back().c_str();
    }
    void BeginFrame() { texts_.clear(); }
    std::size_t Size() const { return texts_.size(); }

private:
    std::deque<std::string> texts_; // deque: addresses stay put as it grows
};

} // namespace sim
