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

eval_error::eval_error(std::string why, std::string file, FilePosition where,
                       std::vector<std::string> stack, std::string extra)
    : std::runtime_error(describe(why, extra, file, where)), reason(std::move(why)),
      filename(std::move(file)), start_position(where), call_stack(std::move(stack)),
      detail(std::move(extra)) {}

std::string eval_error::pretty_print() const {
    std::ostringstream ss;
    ss << what();
    for (const auto& frame : call_stack)
        ss << "\n  from " << frame;
    ss << '\n';
    return ss.str();
}

file_not_found_error::file_not_found_error(const std::string& name)
    : std::runtime_error("File Not Found: " + name), filename(name) {}

} // namespace chai::exception
