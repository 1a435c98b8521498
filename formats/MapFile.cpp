/*
 * Loads a map file from disk into records, or into a report of why it cannot be loaded.
 * ReadMapFile takes the bytes from ReadFileText, turns away files over the size, attribute or
 * element bounds through Refused, and then tries ReadPlainMapInBatches. When that gives nothing,
 * the whole text goes through one tinyxml2 document and ReadMapDocument. The bounds are checked
 * before any parsing, because they exist to keep costly texts away from the parser.
 */
#include "formats/MapFile.h"

#include "formats/MapFileBatches.h"
#include "formats/NumberText.h"

#include "host/SystemFiles.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A prefix longer than the rest of the text compares unequal, since substr stops at the end. `at`
// must not lie past the end, or substr throws.
bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// The index just past `end` from `at`, counting the lines passed; the end
// of the text when `end` does not come.
std::size_t SkipPast(std::string_view text, std::size_t at, std::string_view end, int& line) {
    // For "<!--a\nb-->" from 0 with "-->", the result is 10 and `line` grows by one. When `end` is
    // missing the result is text.size(), which also ends the loop in ScanMapText.
    std::size_t found = text.find(end, at);
    const std::size_t stop = found == std::string_view::npos ? text.size() : found + end.size();
    for (std::size_t i = at; i < stop; ++i)
        line += text[i] == '\n' ? 1 : 0;
    return stop;
}

// Looks at no more than the first four bytes, so a caller may pass just the start of a text.
bool LooksLikeUtf16(std::string_view text) {
    if (text.size() >= 2) {
        const auto a = static_cast<unsigned char>(text[0]);
        const auto b = static_cast<unsigned char>(text[1]);
        if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF))
            return true;
    }
    // Without a byte order mark: ASCII markup with a zero byte beside it.
    return text.size() >= 4 && text.substr(0, 4).find('\0') != std::string_view::npos;
}

// Codes without a case of their own, including any that tinyxml2 adds, get the general wording at
// the end.
const char* ProblemOf(tinyxml2::XMLError error) {
    switch (error) {
    case tinyxml2::XML_ERROR_FILE_NOT_FOUND:
    case tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED:
        return "the file cannot be opened";
    case tinyxml2::XML_ERROR_FILE_READ_ERROR:
        return "the file cannot be read";
    case tinyxml2::XML_ERROR_EMPTY_DOCUMENT:
        return "the file is empty";
    case tinyxml2::XML_ERROR_PARSING_ELEMENT:
        return "an element is not complete (is the file cut short?)";
    case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE:
        return "an attribute is not complete, or not written as name=\"value\"";
    case tinyxml2::XML_ERROR_PARSING_TEXT:
        return "some text cannot be read";
    case tinyxml2::XML_ERROR_PARSING_CDATA:
        return "a CDATA section is not closed";
    case tinyxml2::XML_ERROR_PARSING_COMMENT:
        return "a comment is not closed";
    case tinyxml2::XML_ERROR_PARSING_DECLARATION:
        return "a declaration is not closed";
    case tinyxml2::XML_ERROR_PARSING_UNKNOWN:
        return "a <!...> part cannot be read";
    case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT:
        return "an element is not closed, or closed by another element's end tag (is the file "
               "cut short?)";
    case tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED:
        return "elements are nested too deeply";
    case tinyxml2::XML_ERROR_PARSING: // what tinyxml2 says of an element left open
        return "an element is not closed (is the file cut short?)";
    default:
        return "the file is not readable XML";
    }
}

// What ReadFileText found. `tooLarge` together with `size` means the file was refused unread;
// `tooLarge` without it means the bound was passed while reading.
struct FileText {
    tinyxml2::XMLError error = tinyxml2::XML_SUCCESS;
    const char* nameProblem = nullptr; // why the name names no file
    std::string text;
    bool tooLarge = false;
    std::optional<std::uintmax_t> size; // as the file system gave it
};

// unique_ptr does not call its deleter for a null pointer, so a failed open never reaches fclose.
struct ClosedFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, but never more than `maxBytes` of it: a file whose size
// passes the bound is not read at all, one that passes it while it is read
// (it grew, or it has no size) is given up there.
FileText ReadFileText(const std::string& path, std::uintmax_t maxBytes) {
    FileText file;
    // Cleared so that NameProblem below does not judge by an error left over from an earlier call.
    errno = 0;
    const std::unique_ptr<std::FILE, ClosedFile> in(OpenFile(path, "rb"));
    if (in == nullptr) {
        file.error = tinyxml2::XML_ERROR_FILE_NOT_FOUND;
        file.nameProblem = NameProblem(errno);
        return file;
    }
    if (const std::optional<std::uintmax_t> size = OpenFileSize(in.get())) {
        file.size = size;
        if (*size > maxBytes) {
            file.tooLarge = true;
            return file;
        }
        file.text.reserve(static_cast<std::size_t>(*size));
    }
    std::vector<char> chunk(std::size_t{1} << 16);
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get());
        // Checked before the append, so the text itself never grows past the bound; only the 64
        // KiB chunk can hold bytes beyond it.
        if (file.text.size() + got > maxBytes) {
            file.tooLarge = true;
            // The size given at opening no longer holds, so it is dropped and ReadMapFile words
            // its refusal without a byte count.
            file.size.reset();
            file.text.clear();
            file.text.shrink_to_fit();
            return file;
        }
        // Appended by length, so zero bytes are kept and LooksLikeUtf16 can find them.
        file.text.append(chunk.data(), got);
        // A short read means either the end of the file or an error; ferror after the loop tells
        // which.
        if (got < chunk.size())
            break;
    }
    if (std::ferror(in.get()))
        file.error = tinyxml2::XML_ERROR_FILE_READ_ERROR;
    return file;
}

// A file refused before it is parsed: the log line and the window say what
// is wrong with it, the window adds `aside`.
MapReading Refused(const std::string& path, const std::string& what, const char* aside) {
    // The map of the reading stays unset, and only the report is filled.
    MapReading refused;
    refused.report.Add(Error, "Map load failed: " + what);
    refused.report.windows.push_back("The map " + ShownName(path) + " cannot be loaded: " + what +
                                     " (" + aside + ").");
    return refused;
}

const char* const kEditorMapsStayBelow = "the maps the editor saves stay below it";

} // namespace

MapTextScan ScanMapText(std::string_view text, std::size_t attributeLimit) {
    MapTextScan scan;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '<') {
            line += c == '\n' ? 1 : 0;
            ++i;
            continue;
        }
        if (StartsWith(text, i, "<!--")) {
            i = SkipPast(text, i, "-->", line);
        } else if (StartsWith(text, i, "<![CDATA[")) {
            i = SkipPast(text, i, "]]>", line);
        } else if (StartsWith(text, i, "<?") || StartsWith(text, i, "<!") ||
                   StartsWith(text, i, "</")) {
            i = SkipPast(text, i, ">", line);
        } else {
            // Reached by every '<' that opens none of the forms above, so the root and
            // self-closing elements count too.
            ++scan.elements;
            const int start = line;
            std::size_t count = 0;
            char quote = 0;
            ++i;
            for (; i < text.size(); ++i) {
                const char d = text[i];
                line += d == '\n' ? 1 : 0;
                if (quote != 0) {
                    // Only the quote that opened a value closes it. In a="x>y='z'" the inner '>',
                    // '=' and single quotes are passed over, and one attribute is counted.
                    quote = d == quote ? 0 : quote;
                } else if (d == '"' || d == '\'') {
                    quote = d;
                } else if (d == '=') {
                    // Attributes are counted by their '=' outside quotes. With a limit of 2, the
                    // third '=' stops the scan with a count of 3, and `elements` then covers only
                    // the text up to there.
                    if (++count > attributeLimit) {
                        scan.flood = AttributeFlood{start, count};
                        return scan;
                    }
                } else if (d == '>') {
                    // The break skips the loop's own ++i, so the '>' is stepped over here.
                    ++i;
                    break;
                }
            }
        }
    }
    return scan;
}

std::optional<AttributeFlood> FindAttributeFlood(std::string_view text, std::size_t limit) {
    return ScanMapText(text, limit).flood;
}

std::string ParseProblemInWords(tinyxml2::XMLError error, std::string_view text) {
    // For these errors the file, not its encoding, is the problem, so the text is not looked at.
    if (error != tinyxml2::XML_ERROR_FILE_NOT_FOUND &&
        error != tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED &&
        error != tinyxml2::XML_ERROR_FILE_READ_ERROR && LooksLikeUtf16(text))
        return "the file is UTF-16 text (save it as UTF-8)";
    return ProblemOf(error);
}

MapReading ReadMapFile(const std::string& path, const MapFileBounds& bounds) {
    FileText file = ReadFileText(path, bounds.maxBytes);
    const std::string bound = std::to_string(bounds.maxBytes);
    if (file.tooLarge && file.size)
        return Refused(path,
                       "the file has " + std::to_string(*file.size) + " bytes, more than the " +
                           bound + " a map file may have",
                       kEditorMapsStayBelow);
    if (file.tooLarge)
        return Refused(path, "the file has more than the " + bound + " bytes a map file may have",
                       kEditorMapsStayBelow);
    if (file.nameProblem != nullptr) {
        MapReading refused;
        refused.report.Add(Error, "Map load failed: " + std::string(file.nameProblem) + ": " +
                                      ShownName(path));
        refused.report.windows.push_back("The map " + ShownName(path) +
                                         " cannot be loaded: " + file.nameProblem + ".");
        return refused;
    }
    std::string& text = file.text;
    // After a read error the text may be only part of the file, so it is neither scanned nor
    // parsed.
    if (file.error == tinyxml2::XML_SUCCESS) {
        const MapTextScan scan = ScanMapText(text, kMaxMapAttributesPerElement);
        // Tested before the element count, which is incomplete when the scan stopped at a flood.
        if (scan.flood)
            return Refused(path,
                           "an element on line " + FormatInt(scan.flood->line) + " has more than " +
                               FormatInt(static_cast<int>(kMaxMapAttributesPerElement)) +
                               " attributes",
                           "no map element has more than 80");
        // The Map element is counted as well: a bound of 200000 leaves room for 199999 elements
        // inside it.
        if (scan.elements > bounds.maxElements)
            return Refused(path,
                           "the file has " + std::to_string(scan.elements) +
                               " elements, more than the " + std::to_string(bounds.maxElements) +
                               " a map file may have",
                           kEditorMapsStayBelow);
        // An empty result is no failure of the load; the same text is then parsed whole below,
        // which also yields the error wording for broken XML.
        if (std::optional<MapReading> batched = ReadPlainMapInBatches(text, bounds.batchBytes))
            return std::move(*batched);
    }
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLError parsed =
        file.error != tinyxml2::XML_SUCCESS ? file.error : document.Parse(text.data(), text.size());
    // The document holds a copy of the text; only its start is still needed.
    const std::string start = text.substr(0, 4);
    // Swapping with an empty string gives the memory back before the records are built; clear()
    // could keep the capacity.
    std::string().swap(text);
    MapReading reading = ReadMapDocument(parsed, document);
    if (parsed != tinyxml2::XML_SUCCESS) {
        std::string detail = tinyxml2::XMLDocument::ErrorIDToName(parsed);
        // A file error never reached the parser, so there is no line to name.
        if (file.error == tinyxml2::XML_SUCCESS && document.ErrorLineNum() > 0)
            detail += ", line " + FormatInt(document.ErrorLineNum());
        reading.report.windows.push_back("The map " + ShownName(path) + " cannot be loaded: " +
                                         ParseProblemInWords(parsed, start) + " (" + detail + ").");
    }
    return reading;
}
