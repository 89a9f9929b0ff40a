// A plain message and exit status 1, instead of an abort, when no window can be opened at all.
#pragma once

namespace tidora {

// Between these two calls (made around the construction of the application object, where Qt
// connects to the display server), a fatal message from Qt (no display server reachable, no such
// platform plugin) is followed by its cause and what to do about it, and the program ends with
// status 1 rather than aborting with a core dump. Outside them Qt's usual handling holds.
void reportWindowlessStart();
void endWindowlessStartReport();

} // namespace tidora
