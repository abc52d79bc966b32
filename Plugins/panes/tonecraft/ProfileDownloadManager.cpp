// The profile download manager application: whether it can be offered, and opening it.

#include "ProfileContext.h"

#include <sys/stat.h>

#include <string>

#include "AppKit/NSString.h"
#include "CoreServices/CoreServices.h"
#include "common/CFUtility.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVFileViewer.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// The section's "QualityAdjustment" "ApplicationPath" (+1), NULL when it is missing or empty.
CFStringRef cfCopyApplicationPath(QVSession session)
{
    CFOwned<CFDictionaryRef> section(MyPListCreateCustomInfoDictionary(
        PDECoreGetPPDProductNameArgument(session), PDECoreGetPluginNameArgument(session),
        session));
    CFDictionaryRef quality = static_cast<CFDictionaryRef>(CFDictionaryGetValueWithType(
        section.get(), CFSTR("QualityAdjustment"), kQVTypeDictionary));
    CFStringRef path = static_cast<CFStringRef>(
        CFDictionaryGetValueWithType(quality, CFSTR("ApplicationPath"), kQVTypeString));
    return CFStringIsEmpty(path) ? nullptr : static_cast<CFStringRef>(CFRetain(path));
}

} // namespace

bool QualityAdjustmentIsDownloadManagerEnable(QVSession session)
{
    CFStringRef product = PDECoreGetPPDProductNameArgument(session);
    if (!product || !IsUserPListWritable(product, PDECoreGetPrintQueueNameArgument(session)))
        return false;
    CFOwned<CFStringRef> path(cfCopyApplicationPath(session));
    struct stat status;
    return path && stat(NSStringToUTF8(path.get()).c_str(), &status) == 0;
}

void QualityAdjustmentDownloadManagerArgument(QVSession session)
{
    CFOwned<CFStringRef> path(cfCopyApplicationPath(session));
    if (!path)
        return;
    CFOwned<CFURLRef> application(
        CFURLCreateWithFileSystemPath(nullptr, path.get(), kCFURLPOSIXPathStyle, false));
    OSStatus opened = LSOpenCFURLRef(application.get(), nullptr);
    // What cannot be opened is at least shown, so the user can start it by hand.
    if (opened != 0 && opened != userCanceledErr)
        MyShowFileInFilder(path.get());
}
