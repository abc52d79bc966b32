#pragma once
// The Output bundle's principal class and its common view.

#include "panekit/CorePDE.h"
#include "panekit/QVMainPlugIn.h"

class OutputMainPlugin : public QVMainPlugIn
{
public:
    OutputMainPlugin();
    // The registered names of OutputPlugin and OutputCoreView (borrowed).
    CFStringRef CMPluginName() override;
    CFStringRef CMCommViewName() override;

private:
    CFOwned<CFStringRef> mPluginName;
    CFOwned<CFStringRef> mCommViewName;
};

// No members and no methods of its own.
class OutputCoreView : public CorePDE
{
};
