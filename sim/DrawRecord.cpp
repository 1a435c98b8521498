#include "sim/DrawRecord.h"

#include <algorithm>
#include <cmath>

namespace sim {

std::vector<TextDraw> FrameDraws::Texts() const {
    std::vector<TextDraw> out;
    for (const auto& item : items)
        if (item.kind == DrawKind::Text)
            out.push_back(item.text);
    return out;
}

std::vector<RectDraw> FrameDraws::Rects() const {
    std::vector<RectDraw> out;
    for (const auto& item : items)
        if (item.kind == DrawKind::Rect)
            out.push_back(item.rect);
    return out;
}

std::vector<SpriteDraw> FrameDraws::Sprites() const {
    std::vector<SpriteDraw> out;
    for (const auto& item : items)
        if (item.kind == DrawKind::Sprite)
            out.push_back(item.sprite);
    return out;
}

std::string StripFontTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 5, "<font") == 0 || text.compare(i, 7, "</font>") == 0) {
            std::size_t close = text.find('>', i);
            if (close == std::string::npos)
                break;
            i = close;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::vector<std::string> ScreenLines(const FrameDraws& draws) {
    std::vector<TextDraw> texts = draws.Texts();
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TextDraw& a, const TextDraw& b) { return a.y < b.y; });
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < texts.size()) {
        std::size_t j = i;
        while (j < texts.size() && std::fabs(texts[j].y - texts[i].y) < 0.005f)
            ++j;
        std::stable_sort(texts.begin() + static_cast<long>(i), texts.begin() + static_cast<long>(j),
                         [](const TextDraw& a, const TextDraw& b) { return a.x < b.x; });
        std::string line;
        for (std::size_t k = i; k < j; ++k) {
            if (k > i)
                line += "  ";
            line += StripFontTags(texts[k].text);
        }
        lines.push_back(line);
        i = j;
    }
    return lines;
}

} // namespace sim
