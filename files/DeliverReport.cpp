#include "files/DeliverReport.h"

#include "editor/ErrorWindow.h"
#include "host/Log.h"

void DeliverReport(const ReadReport& report) {
    Logger& log = Logger::Get();
    for (const ReportLine& line : report.lines)
        Logger::Write(log, line.level, line.text);
    for (const std::string& text : report.windows)
        ShowErrorWindow("Error", text);
}
