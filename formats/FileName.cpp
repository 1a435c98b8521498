#include "formats/FileName.h"

#include "host/PlainFileName.h"

const char* FileNameProblem(std::string_view name) {
    const char* problem = PlainFileNameProblem(name);
    if (problem == nullptr && name.find("..") != std::string_view::npos)
        return "the name holds \"..\"";
    return problem;
}
