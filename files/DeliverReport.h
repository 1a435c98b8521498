#pragma once
// Writes a reader's log lines to the log (and how many Warning lines it
// left out, when it had too many to keep) and opens its error windows.
#include "formats/ReadReport.h"

void DeliverReport(const ReadReport& report);
