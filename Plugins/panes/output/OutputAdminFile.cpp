// The administrator settings file as the Output pane changes it.

#include "OutputAdminFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "AppKit/NSString.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

CFMutableDictionaryRef cfOutputCopyAdminForUpdate(QVSession S)
{
    CFStringRef product = PDECoreGetPPDProductNameArgument(S);
    CFStringRef queue = PDECoreGetPrintQueueNameArgument(S);
    CFOwned<CFStringRef> path(CreateAdminPListPathString(product, queue));
    if (!path)
        return nullptr;
    CFOwned<CFDictionaryRef> file(CreateAdminPListDictionary(product, queue));
    if (file)
        return CFDictionaryCreateMutableCopy(nullptr, 0, file.get());
    // A new queue has no file yet; anything else at the path is kept as it is.
    struct stat info;
    if (lstat(NSStringToUTF8(path.get()).c_str(), &info) == 0 || errno != ENOENT)
        return nullptr;
    return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                     &kCFTypeDictionaryValueCallBacks);
}
