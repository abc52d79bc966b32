#pragma once
// The Leafwise bundle's principal class and its common view.

#include "panekit/CorePDE.h"
#include "panekit/QVMainPlugIn.h"

class LeafwiseMainPlugin : public QVMainPlugIn
{
public:
    LeafwiseMainPlugin();
    // The registered names of LeafwisePlugin and LeafwiseCoreView (borrowed).
    CFStringRef CMPluginName() override;
    CFStringRef CMCommViewName() override;

private:
    CFOwned<CFStringRef> mPluginName;
    CFOwned<CFStringRef> mCommViewName;
};

// No members and no methods of its own.
class LeafwiseCoreView : public CorePDE
{
};
