#pragma once
// Replacing a file whole: the one writer every component uses for "write a temporary file,
// then rename it into place", so a reader sees the old file or the new one, never a torn one.

#include <cstddef>
#include <string>

#include <sys/types.h>

// Writes the bytes into a new temporary file in the path's folder (".<name>.XXXXXX", made
// exclusively, close-on-exec), gives it the mode exactly (the umask does not apply), flushes it
// to disk and renames it over the path. A symbolic link at the path is replaced, never
// followed. The folder must exist. False with errno set when a step fails: then the file at
// the path is as it was and no temporary file is left. Any thread.
bool bQVWriteFileAtomically(const std::string& path, const void* bytes, size_t length, mode_t mode);
