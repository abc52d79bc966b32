#pragma once
// The Tonecraft bundle's principal class and its common view.

#include "panekit/CorePDE.h"
#include "panekit/QVMainPlugIn.h"

class ImageMainPlugin : public QVMainPlugIn
{
public:
    ImageMainPlugin();
    // The registered names of ImagePlugin and ImageCoreView (borrowed).
    CFStringRef CMPluginName() override;
    CFStringRef CMCommViewName() override;

private:
    CFOwned<CFStringRef> mPluginName;
    CFOwned<CFStringRef> mCommViewName;
};

// No members and no methods of its own.
class ImageCoreView : public CorePDE
{
};
