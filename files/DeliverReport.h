#pragma once
// Writes a reader's log lines to the log and opens its error windows.
#include "files/ReadReport.h"

void DeliverReport(const ReadReport& report);
