// The Tray bundle's principal class.

#include "TrayMainPlugin.h"

#include "panekit/QVClassRegistry.h"

// Creates both registered class names once and lends them out; the returned strings are valid only
// while this object holds them.
TrayMainPlugin::TrayMainPlugin()
    : mPluginName(cfQVCreateRegisteredClassName("TrayPlugin")),
      mCommViewName(cfQVCreateRegisteredClassName("TrayCoreView"))
{
}

CFStringRef TrayMainPlugin::CMPluginName()
{
    return mPluginName.get();
}

CFStringRef TrayMainPlugin::CMCommViewName()
{
    return mCommViewName.get();
}
