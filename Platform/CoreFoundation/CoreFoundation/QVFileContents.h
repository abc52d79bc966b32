#pragma once
// Reading a regular file whole, without ever waiting on what stands at the path.

#include <cstddef>
#include <string>

#include <sys/stat.h>

#include "CoreFoundation/CFData.h"

// The file's bytes (+1). The path is opened read-only, close-on-exec and non-blocking, so that
// a FIFO or device planted there is refused at once instead of hanging the reader; openFlags
// are added (O_NOFOLLOW: a link at the path is refused). NULL with errno set when the file
// cannot be opened, is no regular file (EINVAL), holds more than maxBytes (EFBIG) or a read
// fails. info, when given, gets the status of the file that was read. Any thread.
CFDataRef QVCreateDataWithContentsOfFile(const std::string& path, int openFlags, size_t maxBytes,
                                         struct stat* info);
