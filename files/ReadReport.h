#pragma once
// What a file reader has to tell: its log lines and the texts of the error
// windows it opens (all titled "Error"), in order. The readers only collect
// them; DeliverReport (files/DeliverReport.h) writes the lines and opens
// the windows.
#include "host/Log.h"

#include <initializer_list>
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
    // Error lines framed by the rules of the log's error blocks.
    void AddErrorBlock(std::initializer_list<std::string> texts) {
        Add(Error, "----------------------------[Error]----------------------------");
        for (const std::string& text : texts)
            Add(Error, text);
        Add(Error, "---------------------------------------------------------------");
    }
};
