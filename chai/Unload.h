// Embedding interface: what a library that holds the engine does at its
// load and its unload.
#pragma once
// A library that holds the engine and is unloaded while the process goes
// on (a script hook's reload) must leave nothing behind. Its static objects
// (engines among them) go with the unload; what they do not own is given
// back after the last of them, once the host has asked for it here.

namespace chai {

// Called by a library as it is loaded, before it makes any engine: takes
// what every engine needs of the process while the library is loaded (on
// Windows the system slot of the per-thread blocks, ThreadState.h, given
// back at the unload). False when the process has none left: the library
// should then refuse to load, as its engines could not run.
bool take_at_load() noexcept;

// Called by a library as it is being unloaded, never when the whole
// process ends (other threads were stopped wherever they were then, a lock
// of the engine perhaps held). After the engine's other static objects are
// gone, the file cache every engine shared is let go and, on Windows, the
// box pools and per-thread blocks of threads still alive (the script
// thread's among them: the engine did not make it), with the system slot
// of those blocks, and what the library's own copy of the C++ runtime holds
// for the program's life. Nothing of the engine may run after that.
void free_at_unload() noexcept;

} // namespace chai
