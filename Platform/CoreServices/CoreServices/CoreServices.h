#pragma once
// Our stand-in for the CoreServices calls the panes make: the user's measurement system.

#include "CoreFoundation/CoreFoundation.h"

// True when the user measures in millimetres, asked anew on every call (any thread). The
// system's setting is the measurement locale here: LC_ALL, else LC_MEASUREMENT, else LANG, as
// the C library picks it ("en_US.UTF-8"). Only its territory counts: US, LR and MM measure in
// inches; every other territory, "C", "POSIX" and no name at all answer true.
Boolean IsMetric();
