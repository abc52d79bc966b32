// The Output bundle's principal class.

#include "OutputMainPlugin.h"

#include "panekit/QVClassRegistry.h"

namespace {

CFStringRef cfCreateRegisteredName(const char* baseName)
{
    return CFStringCreateWithCString(nullptr, sQVRegisteredClassName(baseName).c_str(),
                                     kCFStringEncodingUTF8);
}

} // namespace

OutputMainPlugin::OutputMainPlugin()
    : mPluginName(cfCreateRegisteredName("OutputPlugin")),
      mCommViewName(cfCreateRegisteredName("OutputCoreView"))
{
}

CFStringRef OutputMainPlugin::CMPluginName()
{
    return mPluginName.get();
}

CFStringRef OutputMainPlugin::CMCommViewName()
{
    return mCommViewName.get();
}
