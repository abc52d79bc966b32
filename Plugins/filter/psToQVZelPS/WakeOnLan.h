#pragma once
// Waking the printer before the document is read: the helper application sends the magic
// packet; the filter waits for it and does not look at how it ended.

// False only when no child could be started (fork failed).
bool bRunWakeOnLanHelper(const char* destMacAddr);
