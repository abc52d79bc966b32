// The Finishing bundle's principal class.

#include "FinishingMainPlugin.h"

#include "panekit/QVClassRegistry.h"

// Creates the registered names of the plug-in and its common view once, at construction, and lends
// them out from its own members.
FinishingMainPlugin::FinishingMainPlugin()
    : mPluginName(cfQVCreateRegisteredClassName("FinishingPlugin")),
      mCommViewName(cfQVCreateRegisteredClassName("FinishingCoreView"))
{
}

CFStringRef FinishingMainPlugin::CMPluginName()
{
    return mPluginName.get();
}

CFStringRef FinishingMainPlugin::CMCommViewName()
{
    return mCommViewName.get();
}
