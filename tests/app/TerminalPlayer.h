// A player at the keyboard who reads the terminal view: its rows as the
// terminal shows them, and the row that starts with a caption.
#pragma once

#include "PackagePlayer.h"

#include "app/EditorStatus.h"
#include "app/TerminalView.h"

#include <string>
#include <vector>

namespace apptest {

class TerminalPlayer : public PackagePlayer {
public:
    using PackagePlayer::PackagePlayer;

    std::vector<std::string> View() const {
        return BuildTerminalView(*host, ReadEditorStatus(), false);
    }
    std::string Line(const std::string& start) const {
        for (const std::string& line : View())
            if (line.rfind(start, 0) == 0)
                return line;
        return "";
    }
};

} // namespace apptest
