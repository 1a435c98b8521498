#pragma once
// A script that fails the same way on every frame is written to the log once:
// a failure is written when its text differs from the last one written for
// that entity; a clean run, or the editor's closing, forgets the last one.
#include <string>

// Whether `failure` is new for the entity whose last written failure is
// `lastLogged`; when it is, it becomes the last one.
bool IsNewFailure(std::string& lastLogged, const std::string& failure);

// A run that failed other than by an evaluation error: the Error line
// "Chaiscript error unkown" and, after it, a line naming the script file and
// what failed. Nothing when the entity has already written the same failure.
void LogUnknownScriptFailure(std::string& lastLogged, const std::string& path,
                             const std::string& what);

// The line that names the script file after a failure's own lines.
std::string ScriptFailureFileLine(const std::string& path, const std::string& what);
