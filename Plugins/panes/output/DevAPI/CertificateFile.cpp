// Saving a printer certificate that could not be verified.
#include "CertificateFile.h"

#include <sys/stat.h>

#include "CoreFoundation/QVAtomicFile.h"
#include "DAPILog.h"

// Turns a printer's host name into one plain file name and writes the certificate under it in the
// given directory. bSaveCertificateFile relies on sCertificateFileName for the name and takes an
// empty one as a refusal.
std::string sCertificateFileName(const char* hostname)
{
    std::string name;
    for (const char* c = hostname ? hostname : ""; *c; ++c) {
        // A slash is replaced too, so the name can't lead into another directory: "a/b:1" gives
        // "a_b_1". Each byte of a multi-byte UTF-8 character becomes its own "_".
        bool keep = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                    (*c >= '0' && *c <= '9') || *c == '-' || *c == '_' || *c == '.';
        name += keep ? *c : '_';
    }
    if (name == "." || name == "..")
        name.clear();
    return name;
}

bool bSaveCertificateFile(const std::string& directory, const char* hostname,
                          const std::vector<unsigned char>& der, std::string* path)
{
    std::string name = sCertificateFileName(hostname);
    if (name.empty() || der.empty() || directory.empty() || !path)
        return false;
    std::string folder = directory.back() == '/' ? directory : directory + "/";
    std::string target = folder + name;

    // Someone else's link or device in a shared directory is never replaced or followed.
    struct stat existing;
    // lstat describes a link itself, not its target. When it fails, as for a name not yet in use,
    // the write goes ahead.
    if (lstat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        vDAPILog("DAPI: certificate not saved, %s is not a regular file",
                 sDAPILogText(target).c_str());
        return false;
    }

    if (!bQVWriteFileAtomically(target, der.data(), der.size(), 0644))
        return false;
    *path = target;
    return true;
}
