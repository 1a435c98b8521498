#include "entities/ScriptFailureLog.h"

#include "host/Log.h"

bool IsNewFailure(std::string& lastLogged, const std::string& failure) {
    if (failure == lastLogged)
        return false;
    lastLogged = failure;
    return true;
}

std::string ScriptFailureFileLine(const std::string& path, const std::string& what) {
    std::string line = "| script " + path;
    if (!what.empty())
        line += ": " + what;
    line += " (written once until it changes or the editor is closed)";
    return line;
}

void LogUnknownScriptFailure(std::string& lastLogged, const std::string& path,
                             const std::string& what) {
    if (!IsNewFailure(lastLogged, "unknown: " + what))
        return;
    Logger::Write(Logger::Get(), Error, "Chaiscript error unkown");
    Logger::Write(Logger::Get(), Error, ScriptFailureFileLine(path, what));
}
