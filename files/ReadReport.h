#pragma once
// What a file reader has to tell: its log lines and the texts of the error
// windows it opens (all titled "Error"), in order. The readers only collect
// them; DeliverReport (files/DeliverReport.h) writes the lines and opens
// the windows.
#include <string>
#include <vector>

struct ReportLine {
    int level = 0; // a LogLevel of host/Log.h
    std::string text;

    bool operator==(const ReportLine&) const = default;
};

struct ReadReport {
    std::vector<ReportLine> lines;
    std::vector<std::string> windows;

    void Add(int level, std::string text) { lines.push_back({level, std::move(text)}); }
};
