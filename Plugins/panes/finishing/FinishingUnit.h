#pragma once
// The measurement unit of the Finishing dialogs: millimetres or inches, as the user's locale
// says, asked anew on every call.

// True when the user measures in millimetres. Stands in for the system's metric setting: the
// measurement locale named by LC_ALL, else LC_MEASUREMENT, else LANG ("en_US.UTF-8"); the
// territories that measure in inches (US, LR, MM) answer false, every other name, "C",
// "POSIX" and no name at all answer true. Any thread.
bool bFinishingIsMetric();
