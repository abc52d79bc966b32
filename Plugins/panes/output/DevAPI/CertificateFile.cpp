// Saving a printer certificate that could not be verified.
#include "CertificateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "DAPILog.h"

std::string sCertificateFileName(const char* hostname)
{
    std::string name;
    for (const char* c = hostname ? hostname : ""; *c; ++c) {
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
    if (lstat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        vDAPILog("DAPI: certificate not saved, %s is not a regular file",
                 sDAPILogText(target).c_str());
        return false;
    }

    std::string temporary = folder + ".qvcert-XXXXXX";
    int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < der.size();) {
        ssize_t written = ::write(fd, der.data() + done, der.size() - done);
        if (written > 0)
            done += static_cast<size_t>(written);
        else if (written < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    ok = ok && fchmod(fd, 0644) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    *path = target;
    return true;
}
