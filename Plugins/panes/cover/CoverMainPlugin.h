#pragma once
// The Cover bundle's principal class and its common view.

#include "panekit/CorePDE.h"
#include "panekit/QVMainPlugIn.h"

class CoverMainPlugin : public QVMainPlugIn
{
public:
    CoverMainPlugin();
    // The registered names of CoverPlugin and CoverCoreView (borrowed).
    CFStringRef CMPluginName() override;
    CFStringRef CMCommViewName() override;

private:
    CFOwned<CFStringRef> mPluginName;
    CFOwned<CFStringRef> mCommViewName;
};

// No members and no methods of its own.
class CoverCoreView : public CorePDE
{
};
