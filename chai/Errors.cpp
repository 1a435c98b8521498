/*
 * Builds the texts of the script engine's exceptions and sorts C++ failures into the names a
 * script's typed catch uses. An eval_error keeps its parts beside the finished what() text, so a
 * report can be put together again later with the call stack added. For other failures, kind_of
 * turns the exception into a kind string, which kind_is matches against a catch clause and
 * caught_type_name maps to the type the script sees. The file errors clean control characters out
 * of a name before it enters their message.
 */
#include "chai/Errors.h"

#include <sstream>

namespace chai::exception {

namespace {

std::string describe(const std::string& why, const std::string& detail, const std::string& file,
                     FilePosition where) {
    std::ostringstream ss;
    ss << "Error: \"" << why << "\" ";
    if (!detail.empty())
        ss << detail << " ";
    if (file != "__EVAL__")
        ss << "in '" << file << "' ";
    else
        ss << "during evaluation ";
    ss << "at (" << where.line << ", " << where.column << ")";
    return ss.str();
}

} // namespace

eval_error::eval_error(std::string why, std::string file, FilePosition where)
    : eval_error(std::move(why), std::move(file), where, {}) {}

// The base is initialized before the members, so describe reads the strings while they are still
// whole; only then are they moved into the fields.
eval_error::eval_error(std::string why, std::string file, FilePosition where,
                       std::vector<std::string> stack, std::string extra)
    : std::runtime_error(describe(why, extra, file, where)), reason(std::move(why)),
      filename(std::move(file)), start_position(where), call_stack(std::move(stack)),
      detail(std::move(extra)) {}

std::string eval_error::pretty_print() const {
    std::ostringstream ss;
    // Made again from its parts rather than from what(), a C string that
    // ends at the first NUL the reason may hold.
    ss << describe(reason, detail, filename, start_position);
    for (const auto& frame : call_stack)
        ss << "\n  from " << frame;
    ss << '\n';
    return ss.str();
}

std::string kind_of(const std::exception& e) {
    // Both derive from std::runtime_error, so they must be tested before it or they would come out
    // as "runtime_error".
    if (dynamic_cast<const numeric_operator_error*>(&e) || dynamic_cast<const guard_error*>(&e))
        return {};
    // From here on derived classes come before their bases, since dynamic_cast also accepts a
    // base: logic_error and runtime_error each follow their own kinds.
    if (dynamic_cast<const arithmetic_error*>(&e))
        return "arithmetic_error";
    if (dynamic_cast<const std::out_of_range*>(&e))
        return "out_of_range";
    if (dynamic_cast<const std::length_error*>(&e))
        return "length_error";
    if (dynamic_cast<const std::invalid_argument*>(&e))
        return "invalid_argument";
    if (dynamic_cast<const std::domain_error*>(&e))
        return "domain_error";
    if (dynamic_cast<const std::logic_error*>(&e))
        return "logic_error";
    if (dynamic_cast<const std::range_error*>(&e))
        return "range_error";
    if (dynamic_cast<const std::overflow_error*>(&e))
        return "overflow_error";
    if (dynamic_cast<const std::underflow_error*>(&e))
        return "underflow_error";
    if (dynamic_cast<const std::runtime_error*>(&e))
        return "runtime_error";
    return "exception";
}

bool kind_is(const std::string& kind, const std::string& name) {
    // An empty kind matches no name, not even "exception".
    if (kind.empty())
        return false;
    if (kind == name || name == "exception")
        return true;
    // The two bases' kinds, without the bases themselves, which the equality test above has
    // handled. So "overflow_error" is caught as "runtime_error" but not as "logic_error".
    static const char* const logic[] = {"out_of_range", "length_error", "invalid_argument",
                                        "domain_error"};
    static const char* const runtime[] = {"arithmetic_error", "range_error", "overflow_error",
                                          "underflow_error"};
    if (name == "logic_error")
        for (const char* k : logic)
            if (kind == k)
                return true;
    if (name == "runtime_error")
        for (const char* k : runtime)
            if (kind == k)
                return true;
    return false;
}

const char* caught_type_name(const std::string& kind) {
    if (kind.empty())
        return "";
    if (kind == "out_of_range")
        return "out_of_range";
    // Takes in "runtime_error" itself and its four listed kinds; "length_error", for one, falls
    // through to "exception".
    if (kind_is(kind, "runtime_error"))
        return "runtime_error";
    return "exception";
}

file_not_found_error::file_not_found_error(const std::string& name)
    : std::runtime_error("File Not Found: " + name), filename(name) {}

namespace {
std::string hex_escaped(const std::string& name) {
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    for (char c : name) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, don't turn negative and pass
        // for control characters. Byte 0x1B becomes \x1b.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            shown += "\\x";
            shown += digits[u >> 4];
            shown += digits[u & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}
} // namespace

file_name_error::file_name_error(const std::string& name)
    : std::runtime_error("Script file name holds a control character: \"" + hex_escaped(name) +
                         "\""),
      filename(hex_escaped(name)) {}

namespace {
// The folder as a folder ("Kestrin/"), the name without control characters.
std::string outside_root(const std::string& name, std::string root, bool through_link) {
    // An empty root stays empty, as a slash alone would name the system's top folder.
    if (!root.empty() && root.back() != '/' && root.back() != '\\')
        root += '/';
    std::string shown;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        shown += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    return "Script file lies outside " + root + (through_link ? " (through a link)" : "") + ": " +
           shown;
}
} // namespace

// Only the message is cleaned: filename keeps the name as given, control characters included,
// unlike in file_name_error.
file_outside_root_error::file_outside_root_error(const std::string& name, const std::string& root,
                                                 bool through_link)
    : std::runtime_error(outside_root(name, root, through_link)), filename(name) {}

} // namespace chai::exception
