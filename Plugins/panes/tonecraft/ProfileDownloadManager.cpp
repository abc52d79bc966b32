// Whether the profile download manager application can be offered.

#include "ProfileContext.h"

#include <sys/stat.h>

#include <string>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

bool QualityAdjustmentIsDownloadManagerEnable(QVSession session)
{
    CFStringRef product = PDECoreGetPPDProductNameArgument(session);
    if (!product || !IsUserPListWritable(product, PDECoreGetPrintQueueNameArgument(session)))
        return false;
    CFOwned<CFDictionaryRef> section(
        MyPListCreateCustomInfoDictionary(product, PDECoreGetPluginNameArgument(session), session));
    CFDictionaryRef quality = static_cast<CFDictionaryRef>(CFDictionaryGetValueWithType(
        section.get(), CFSTR("QualityAdjustment"), kQVTypeDictionary));
    CFStringRef path = static_cast<CFStringRef>(
        CFDictionaryGetValueWithType(quality, CFSTR("ApplicationPath"), kQVTypeString));
    if (CFStringIsEmpty(path))
        return false;
    struct stat status;
    return stat(NSStringToUTF8(path).c_str(), &status) == 0;
}
