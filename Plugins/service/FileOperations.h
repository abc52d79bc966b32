#pragma once
// The service's file operations: the writable test, the property-list write and the cancel
// file's one byte.

#include <string>

// True when the path could be opened for writing. A missing file is created exclusively and
// removed again (only the file this call created); an existing one is opened without being
// changed and without following a symlink. A path that is not absolute, holds a NUL byte or
// has 256 bytes or more is false.
bool isFilePathWritable_XPC(const std::string& path);

// Writes content as the whole file at an absolute file: URL, through a temporary file in the
// same directory that is renamed into place (an existing file keeps its mode). False for
// another scheme, a relative or malformed URL, content that is not UTF-8, or any I/O error
// (the old file is then unchanged and no temporary file is left).
bool bWritePlistFileAtURL(const std::string& urlText, const std::string& content);

// Appends one byte 0x01 to an existing regular file (never creates it, never writes through
// a symlink), retrying once; true when exactly one byte was written.
bool bCancelFileWrite(const std::string& path);

// Opens (creating with mode 0664 if needed) and closes the cancel file of a request, as its
// precondition; false when it cannot, or when the path is a symlink or no regular file.
bool bCancelFileTouch(const std::string& path);
