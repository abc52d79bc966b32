// The Cover bundle's principal class.

#include "CoverMainPlugin.h"

#include "panekit/QVClassRegistry.h"

namespace {

CFStringRef cfCreateRegisteredName(const char* baseName)
{
    return CFStringCreateWithCString(nullptr, sQVRegisteredClassName(baseName).c_str(),
                                     kCFStringEncodingUTF8);
}

} // namespace

CoverMainPlugin::CoverMainPlugin()
    : mPluginName(cfCreateRegisteredName("CoverPlugin")),
      mCommViewName(cfCreateRegisteredName("CoverCoreView"))
{
}

CFStringRef CoverMainPlugin::CMPluginName()
{
    return mPluginName.get();
}

CFStringRef CoverMainPlugin::CMCommViewName()
{
    return mCommViewName.get();
}
