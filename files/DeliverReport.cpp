#include "files/DeliverReport.h"

#include "editor/ErrorWindow.h"
#include "host/Log.h"

#include <string>

void DeliverReport(const ReadReport& report) {
    Logger& log = Logger::Get();
    for (const ReportLine& line : report.lines)
        Logger::Write(log, line.level, line.text);
    if (report.WarningsLeftOut() > 0)
        Logger::Write(log, Warning,
                      "... and " + std::to_string(report.WarningsLeftOut()) +
                          " more warnings about this file, not written");
    for (const std::string& text : report.windows)
        ShowErrorWindow("Error", text);
}
