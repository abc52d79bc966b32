#pragma once
// Saving a printer certificate that could not be verified, so the user can inspect and trust
// it: DER bytes in a file of the certificate directory named after the printer.

#include <string>
#include <vector>

// The file name for a host name: every character other than an ASCII letter, digit, "-", "_"
// and "." becomes "_"; empty, "." and ".." give the empty text (no file).
std::string sCertificateFileName(const char* hostname);

// Writes der to directory + file name through a temporary file renamed into place, replacing
// an earlier regular file. A symbolic link or anything else that is not a regular file at
// that path is left alone and nothing is written. *path gets the file's path. False when
// nothing was written.
bool bSaveCertificateFile(const std::string& directory, const char* hostname,
                          const std::vector<unsigned char>& der, std::string* path);
