// The Tonecraft bundle's principal class.

#include "ImageMainPlugin.h"

#include "AppKit/NSString.h"
#include "panekit/QVClassRegistry.h"

ImageMainPlugin::ImageMainPlugin()
    : mPluginName(NSStringCreateWithUTF8(sQVRegisteredClassName("ImagePlugin"))),
      mCommViewName(NSStringCreateWithUTF8(sQVRegisteredClassName("ImageCoreView")))
{
}

CFStringRef ImageMainPlugin::CMPluginName()
{
    return mPluginName.get();
}

CFStringRef ImageMainPlugin::CMCommViewName()
{
    return mCommViewName.get();
}
