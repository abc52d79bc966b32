#pragma once
// The truth rule of job and queue options, the same wherever an option is read: the filter's
// job options and the queue options that panekit reads.

// True when the value begins with "true", "True" or "TRUE"; NULL (a missing option) is false.
bool bIsTrueValue(const char* value);
