// The Output bundle's principal class.

#include "OutputMainPlugin.h"

#include "panekit/QVClassRegistry.h"

// The registry makes both names when the object is built; the getters lend them out, valid while
// the object lives.
OutputMainPlugin::OutputMainPlugin()
    : mPluginName(cfQVCreateRegisteredClassName("OutputPlugin")),
      mCommViewName(cfQVCreateRegisteredClassName("OutputCoreView"))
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
