// The Leafwise bundle's principal class.

#include "LeafwiseMainPlugin.h"

#include "AppKit/NSString.h"
#include "panekit/QVClassRegistry.h"

// Looks up the registered names of the plug-in and view classes once, at construction, and lends
// them out; the strings live as long as this object.
LeafwiseMainPlugin::LeafwiseMainPlugin()
    : mPluginName(NSStringCreateWithUTF8(sQVRegisteredClassName("LeafwisePlugin"))),
      mCommViewName(NSStringCreateWithUTF8(sQVRegisteredClassName("LeafwiseCoreView")))
{
}

CFStringRef LeafwiseMainPlugin::CMPluginName()
{
    return mPluginName.get();
}

CFStringRef LeafwiseMainPlugin::CMCommViewName()
{
    return mCommViewName.get();
}
