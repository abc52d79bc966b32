// The Tonecraft bundle's principal class.

#include "ImageMainPlugin.h"

#include "panekit/QVClassRegistry.h"

// Creates both registered names once, in the constructor, and owns them until it is destroyed. The
// two getters only lend them, so a caller must not release them.
ImageMainPlugin::ImageMainPlugin()
    : mPluginName(cfQVCreateRegisteredClassName("ImagePlugin")),
      mCommViewName(cfQVCreateRegisteredClassName("ImageCoreView"))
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
