#include "app/TerminalText.h"

#include <sstream>

const char* const kKeyHelp =
    "F5 editor | Tab search | Enter accept | Insert back (Num 0) | arrows rows | W/A/S/D fly, "
    "capitals sprint | Ctrl+arrows look | F1/F2 left/right click | F7/F8 wheel | Space place | "
    "Q/E rotate | Del delete | C wheel | Ctrl+C copy | Ctrl-Q or F10 quit";

namespace {

// One row a line of the text; tabs become spaces and other control
// characters but Esc (the colours) are left out, so nothing moves the
// cursor but the row's end.
void AddRows(const std::string& text, std::vector<std::string>& rows) {
    std::string row;
    for (char c : text) {
        if (c == '\n') {
            rows.push_back(row);
            row.clear();
        } else if (c == '\t') {
            row += ' ';
        } else if (static_cast<unsigned char>(c) >= 0x20 || c == '\x1b') {
            row += c;
        }
    }
    rows.push_back(row);
}

// `text` in rows of at most `width` columns, broken between words.
std::vector<std::string> WrapWords(const std::string& text, std::size_t width) {
    std::vector<std::string> rows(1);
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        while (word.size() > width) { // a word wider than a row
            if (!rows.back().empty())
                rows.emplace_back();
            rows.back() = word.substr(0, width);
            word.erase(0, width);
            rows.emplace_back();
        }
        if (word.empty())
            continue;
        if (rows.back().empty())
            rows.back() = word;
        else if (rows.back().size() + 1 + word.size() <= width)
            rows.back() += " " + word;
        else
            rows.push_back(word);
    }
    if (rows.size() > 1 && rows.back().empty())
        rows.pop_back();
    return rows;
}

} // namespace

std::vector<std::string> TerminalRows(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        AddRows(line, rows);
    return rows;
}

std::vector<std::string> KeyHelpRows(int width) {
    if (width <= 0)
        return {kKeyHelp};
    const std::size_t columns = static_cast<std::size_t>(width);
    const std::string help = kKeyHelp;
    const std::string separator = " | ";
    std::vector<std::string> rows;
    std::string row;
    std::size_t at = 0;
    while (at < help.size()) {
        std::size_t end = help.find(separator, at);
        if (end == std::string::npos)
            end = help.size();
        const std::string entry = help.substr(at, end - at);
        at = end == help.size() ? end : end + separator.size();
        if (row.empty() && entry.size() <= columns) {
            row = entry;
        } else if (!row.empty() && row.size() + separator.size() + entry.size() <= columns) {
            row += separator + entry;
        } else if (entry.size() <= columns) {
            rows.push_back(row);
            row = entry;
        } else {
            if (!row.empty())
                rows.push_back(row);
            std::vector<std::string> parts = WrapWords(entry, columns);
            rows.insert(rows.end(), parts.begin(), parts.end() - 1);
            row = parts.back();
        }
    }
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

std::string ScreenBytes(const std::vector<std::string>& rows, bool colour) {
    std::string out = colour ? "\x1b[H" : "\n";
    for (const std::string& row : rows)
        out += row + (colour ? "\x1b[K\n" : "\n");
    if (colour)
        out += "\x1b[J";
    return out;
}
