// The loadable library. Everything, the entry point DllMain included, comes
// from the editor library linked in whole.
#include "mainloop/Entry.h"
