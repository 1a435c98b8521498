#pragma once
// What a file reader has to tell: its log lines and the texts of the error
// windows it opens (all titled "Error"), in order. The readers only collect
// them; DeliverReport (files/DeliverReport.h) writes the lines and opens
// the windows.
#include "host/Log.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

struct ReportLine {
    int level = 0; // a LogLevel of host/Log.h
    std::string text;

    bool operator==(const ReportLine&) const = default;
};

struct ReadReport {
    // Warning lines past this many are counted, not kept: a file with a
    // fault in each of a million elements gives a thousand lines and a
    // count (DeliverReport writes it), not a gigabyte of log.
    static constexpr std::size_t kMaxWarnings = 1000;

    std::vector<ReportLine> lines;
    std::vector<std::string> windows;
    std::size_t warnings = 0; // Warning lines added, kept or not

    void Add(int level, std::string text) {
        if (level == Warning && ++warnings > kMaxWarnings)
            return;
        lines.push_back({level, std::move(text)});
    }
    std::size_t WarningsLeftOut() const {
        return warnings > kMaxWarnings ? warnings - kMaxWarnings : 0;
    }
    // Error lines framed by the rules of the log's error blocks.
    void AddErrorBlock(std::initializer_list<std::string> texts) {
        Add(Error, "----------------------------[Error]----------------------------");
        for (const std::string& text : texts)
            Add(Error, text);
        Add(Error, "---------------------------------------------------------------");
    }
};
