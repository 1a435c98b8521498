#pragma once
// The interactive view: runs the simulated game in real time, turns terminal
// keys into key messages and shows the screen lines and the end of the log.
// Ctrl-C or Ctrl-Q quits (also end of input when stdin is not a terminal).
namespace sim {
class Host;
}

int RunInteractive(sim::Host& host);
