// Completion of a typed scenario name from the scenario table.
#include "catalogues/Scenarios.h"

std::string CompleteScenarioName(std::string typed) {
    for (char& c : typed) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    for (std::string_view name : ScenarioNames) {
        if (name.starts_with(typed))
            return std::string(name);
    }
    return {};
}
