#pragma once
// The kind of entity a script is written for, read from its text: the first
// of the entity names Object, Ped and Light that it uses as a name of its
// own (not after a ".", not in a string or a comment; a string's ${...} is
// code). Nothing when it uses none.
#include "entities/ScriptContext.h"

#include <optional>
#include <string_view>

std::optional<ScriptContext> KindUsedBy(std::string_view script);
