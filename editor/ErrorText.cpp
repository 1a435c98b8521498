#include "editor/ErrorText.h"

#include <cctype>

namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string WithoutTrailingLineBreaks(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string FitErrorText(std::string_view text) {
    if (text.size() <= kErrorTextRoom)
        return std::string(text);
    std::size_t end = kErrorTextRoom;
    while (end > 0 && IsContinuationByte(text[end]))
        --end;
    return std::string(text.substr(0, end));
}

std::string WrapErrorText(std::string_view text) {
    std::string out(text);
    const std::size_t size = text.size();
    std::size_t lineStart = 0; // first character of the current line
    int column = 1;
    std::size_t i = 0;
    while (i < size) {
        const char c = text[i];
        out[i] = c;
        ++i;
        if (c == '\n') {
            column = 1;
            lineStart = i;
        }
        ++column;
        if (column <= kErrorTextLineLength)
            continue;
        if (i < size && IsBlank(text[i])) {
            out[i] = '\n';
            ++i;
            lineStart = i;
            column = 1;
            continue;
        }
        // Back to the last white space of this line, never before it.
        std::size_t j = i;
        while (j > lineStart && !IsBlank(text[j - 1]))
            --j;
        if (j > lineStart) {
            out[j - 1] = '\n';
            i = j; // the rest of the line is copied again onto the new line
            lineStart = j;
        }
        column = 1;
    }
    return out;
}
