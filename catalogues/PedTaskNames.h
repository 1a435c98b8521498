#pragma once
// The captions of the five ped tasks. The row number is the task index that a
// placed ped keeps and map files store.
#include <optional>
#include <span>
#include <string_view>

extern const std::span<const std::string_view> PedTaskNames;

// The caption of task `index`; nothing for an index outside 0 to 4 (a map
// file may carry any number).
std::optional<std::string_view> PedTaskName(int index);
