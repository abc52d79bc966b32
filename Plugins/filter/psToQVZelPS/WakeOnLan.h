#pragma once
// Waking the printer before the document is read: the helper application sends the magic
// packet; the filter waits for it and does not look at how it ended.

// The longest the filter waits for the helper. A helper still running then (a stalled
// device service, a hung program at the helper's path) is killed and the job is printed
// all the same: a wake-up that did not come must not cost the job.
constexpr int kWakeOnLanHelperWaitSeconds = 10;

// False only when no child could be started (fork failed).
bool bRunWakeOnLanHelper(const char* destMacAddr);
