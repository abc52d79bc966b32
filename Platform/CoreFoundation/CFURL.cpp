#include "CoreFoundation/CFURL.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include "CFObject_private.h"
#include "CoreFoundation/CFData.h"
#include "CoreFoundation/CFString.h"
#include "CoreFoundation/QVFileContents.h"

namespace {

// Size limit of 64 MiB given to the file reader when a resource is loaded.
const size_t kMaxResourceBytes = 64UL * 1024 * 1024;

// Compares ranges directly instead of using isalnum, so the answer does not depend on the locale.
bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::strchr("-._~", c) != nullptr;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that isHex accepts. Setting bit 0x20 folds capitals to lower case: 'F'
// becomes 'f' and gives 15.
int hexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

bool wellFormed(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // Both digits must lie inside the text, so "%4" at the end is refused. Raw spaces and
            // bytes from 0x80 up fail the branch below and have to arrive escaped.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
                return false;
        } else if (!isUnreserved(c) && !std::strchr(":/?#[]@!$&'()*+,;=", c)) {
            return false;
        }
    }
    return true;
}

std::string percentEncodePath(const std::string& path)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        // '?', '#' and '%' are missing from this list on purpose: unescaped, they would be read
        // back as a query, a fragment or an escape. "a b#1" becomes "a%20b%231".
        if (isUnreserved(c) || std::strchr("/!$&'()*+,;=:@", c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 15]);
        }
    }
    return out;
}

std::string percentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A percent sign without two hex digits is copied as it is. Decoding runs once over the
        // input, so "%2541" gives "%41" and not "A".
        if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string utf8Of(CFStringRef str)
{
    return str ? str->utf8() : std::string();
}

CFURLRef fileURLFromPath(std::string path, bool isDirectory)
{
    if (path.empty())
        return nullptr;
    // A relative path is fixed to the working directory of this moment; a later chdir does not
    // change the URL. With "/" as the directory the base is dropped, so "a" gives "/a" and not
    // "//a".
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
            return nullptr;
        std::string base = cwd;
        path = (base == "/" ? "" : base) + "/" + path;
    }
    // The slash becomes part of the text that equals compares, so "/tmp" as a directory and "/tmp"
    // as a file are different URLs.
    if (isDirectory && path.back() != '/')
        path.push_back('/');
    return new CFURLObject("file://" + percentEncodePath(path));
}

// The decoded POSIX path of a file URL, or false.
bool filePathOf(CFURLRef url, std::string* path)
{
    if (!url || url->scheme != "file" || url->path.empty())
        return false;
    *path = percentDecode(url->path);
    // An escaped "%00" decodes to a NUL, which would cut the path short in C calls and name
    // another file.
    if (path->find('\0') != std::string::npos)
        return false;
    // Trailing slashes go, but the root "/" keeps its one.
    while (path->size() > 1 && path->back() == '/')
        path->pop_back();
    return true;
}

SInt32 errorFromErrno(int err)
{
    switch (err) {
    case ENOENT:
    // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist either.
    case ENOTDIR:
        return kCFURLResourceNotFoundError;
    case EACCES:
    case EPERM:
        return kCFURLResourceAccessViolationError;
    default:
        return kCFURLUnknownError;
    }
}

}  // namespace

CFURLObject::CFURLObject(std::string urlText) : CFObject(kCFTypeIDURL), text(std::move(urlText))
{
    size_t colon = text.find(':');
    scheme = text.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    std::string rest = text.substr(colon + 1);
    size_t cut = rest.find_first_of("?#");
    std::string hierarchy = rest.substr(0, cut);
    if (hierarchy.compare(0, 2, "//") == 0) {
        size_t slash = hierarchy.find('/', 2);
        std::string authority = hierarchy.substr(2, slash == std::string::npos ? std::string::npos
                                                                               : slash - 2);
        path = slash == std::string::npos ? "" : hierarchy.substr(slash);
        size_t at = authority.rfind('@');
        std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
        // In "[::1]:8080" the last colon follows the bracket and starts the port. In "[::1]" it
        // lies inside the address, so the whole is the host.
        size_t portColon = hostPort.rfind(':');
        size_t bracket = hostPort.rfind(']');
        if (portColon != std::string::npos &&
            (bracket == std::string::npos || portColon > bracket)) {
            std::string digits = hostPort.substr(portColon + 1);
            host = hostPort.substr(0, portColon);
            // Fewer than six digits keeps stoi within range. An empty or non-numeric port leaves
            // the port field as it was.
            if (!digits.empty() && digits.size() < 6 &&
                digits.find_first_not_of("0123456789") == std::string::npos)
                port = std::stoi(digits);
        } else {
            host = hostPort;
        }
        if (host.size() > 1 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
    } else {
        // Without "//" there is no host: "mailto:a" has the path "a".
        path = hierarchy;
    }
}

CFURLObject::~CFURLObject()
{
    if (string)
        CFRelease(string);
}

bool CFURLObject::equals(const CFObject& other) const
{
    return text == static_cast<const CFURLObject&>(other).text;
}

CFHashCode CFURLObject::hash() const
{
    return std::hash<std::string>()(text);
}

CFTypeID CFURLGetTypeID()
{
    return kCFTypeIDURL;
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle style,
                                       Boolean isDirectory)
{
    if (!filePath || style != kCFURLPOSIXPathStyle)
        return nullptr;
    return fileURLFromPath(utf8Of(filePath), isDirectory);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer,
                                                 CFIndex bufLen, Boolean isDirectory)
{
    // A negative length must be stopped here, before the cast turns it into a huge size.
    if (!buffer || bufLen <= 0)
        return nullptr;
    return fileURLFromPath(std::string(reinterpret_cast<const char*>(buffer),
                                       static_cast<size_t>(bufLen)),
                           isDirectory);
}

CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef urlString, CFURLRef baseURL)
{
    if (!urlString || baseURL)
        return nullptr;  // relative URLs are not needed by the suite
    std::string text = utf8Of(urlString);
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !wellFormed(text))
        return nullptr;
    // A scheme starts with a letter and may go on with digits, '+', '-' and '.', so "1a:b" is
    // refused.
    for (size_t i = 0; i < colon; ++i) {
        char c = text[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok)
            return nullptr;
    }
    return new CFURLObject(text);
}

CFStringRef CFURLGetString(CFURLRef url)
{
    if (!url)
        return nullptr;
    // One lock serves all URLs and covers both the test and the store, so two threads cannot each
    // create the string. The URL keeps ownership and releases it in its destructor; callers must
    // not.
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    CFURLObject* u = const_cast<CFURLObject*>(url);
    if (!u->string)
        u->string = cfStringCreateUTF8(u->text);
    return u->string;
}

CFStringRef CFURLCopyScheme(CFURLRef url)
{
    return url ? cfStringCreateUTF8(url->scheme) : nullptr;
}

CFStringRef CFURLCopyHostName(CFURLRef url)
{
    if (!url || url->host.empty())
        return nullptr;
    return cfStringCreateUTF8(percentDecode(url->host));
}

SInt32 CFURLGetPortNumber(CFURLRef url)
{
    return url ? url->port : -1;
}

// Returns the path still percent-encoded, unlike CFURLCopyFileSystemPath, which decodes it and
// drops trailing slashes.
CFStringRef CFURLCopyPath(CFURLRef url)
{
    return url ? cfStringCreateUTF8(url->path) : nullptr;
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style)
{
    std::string path;
    if (style != kCFURLPOSIXPathStyle || !filePathOf(url, &path))
        return nullptr;
    return cfStringCreateUTF8(path);
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex maxBufLen)
{
    std::string path;
    // The terminator needs a byte too: "/tmp" takes a buffer of 5. On false the buffer is left
    // untouched.
    if (!buffer || !filePathOf(url, &path) || path.size() + 1 > static_cast<size_t>(maxBufLen))
        return false;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef, CFURLRef url,
                                                 CFDataRef* resourceData, CFDictionaryRef* properties,
                                                 CFArrayRef, SInt32* errorCode)
{
    SInt32 dummy;
    SInt32* err = errorCode ? errorCode : &dummy;
    // The outputs are cleared first, so a caller finds null in them after any failure.
    if (properties)
        *properties = nullptr;
    if (resourceData)
        *resourceData = nullptr;
    std::string path;
    // Tested apart from filePathOf, so that another scheme gets its own error code and not the one
    // for a bad path.
    if (!url || url->scheme != "file") {
        *err = kCFURLUnknownSchemeError;
        return false;
    }
    if (!filePathOf(url, &path)) {
        *err = kCFURLImproperArgumentsError;
        return false;
    }
    CFDataRef data = QVCreateDataWithContentsOfFile(path, 0, kMaxResourceBytes, nullptr);
    // The reason for the failure is taken from errno, so no other call may come between the read
    // and this check.
    if (!data) {
        *err = errno == EINVAL || errno == EFBIG ? kCFURLImproperArgumentsError
                                                 : errorFromErrno(errno);
        return false;
    }
    *err = 0;
    // Ownership passes to a caller that asked for the data; otherwise it is released here and the
    // call just tells whether the file can be read.
    if (resourceData)
        *resourceData = data;
    else
        CFRelease(data);
    return true;
}

Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef url, CFDataRef data, CFDictionaryRef,
                                              SInt32* errorCode)
{
    SInt32 dummy;
    SInt32* err = errorCode ? errorCode : &dummy;
    std::string path;
    if (!data || !filePathOf(url, &path)) {
        *err = kCFURLImproperArgumentsError;
        return false;
    }
    // An existing file is emptied at once, so a later failure leaves it with just the bytes
    // written so far. The mode applies when the file is created and is reduced by the umask.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *err = errorFromErrno(errno);
        return false;
    }
    const UInt8* p = CFDataGetBytePtr(data);
    size_t left = static_cast<size_t>(CFDataGetLength(data));
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. Empty data
    // skips the loop and leaves an empty file.
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero also counts as failure, or the loop could spin forever. The error is stored before
        // close, which may change errno.
        if (n <= 0) {
            *err = errorFromErrno(errno);
            close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close, so success is not reported before it.
    if (close(fd) != 0) {
        *err = kCFURLUnknownError;
        return false;
    }
    *err = 0;
    return true;
}
