// The Cover bundle's principal class.

#include "CoverMainPlugin.h"

#include "panekit/QVClassRegistry.h"

// Both names are created once and owned here, so the getters can lend them out for as long as this
// object lives.
CoverMainPlugin::CoverMainPlugin()
    : mPluginName(cfQVCreateRegisteredClassName("CoverPlugin")),
      mCommViewName(cfQVCreateRegisteredClassName("CoverCoreView"))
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
