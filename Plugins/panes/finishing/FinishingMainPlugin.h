#pragma once
// The Finishing bundle's principal class and its common view.

#include "panekit/CorePDE.h"
#include "panekit/QVMainPlugIn.h"

class FinishingMainPlugin : public QVMainPlugIn
{
public:
    FinishingMainPlugin();
    // The registered names of FinishingPlugin and FinishingCoreView (borrowed).
    CFStringRef CMPluginName() override;
    CFStringRef CMCommViewName() override;

private:
    CFOwned<CFStringRef> mPluginName;
    CFOwned<CFStringRef> mCommViewName;
};

// No members and no methods of its own.
class FinishingCoreView : public CorePDE
{
};
