#pragma once
// The names of the script near a misspelt one, for the line after an error
// before the runs: the attributes the script gives (after a read of one
// nothing gives) and the methods its classes define (after a method call of
// a name nothing makes), the nearest in spelling first.
#include "checker/KnownCalls.h"

#include <string>

// "the attributes the script's classes declare and its lines set: ..." (or
// that there are none), and a newline.
std::string AttributesNote(const std::string& name, const KnownCalls& known);

// "the methods the script's classes define: ..." and a newline; empty when
// the script's classes define none.
std::string MethodsNote(const std::string& name, const KnownCalls& known);
