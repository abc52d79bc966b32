#pragma once
// The Tray bundle's principal class and its common view.

#include "panekit/CorePDE.h"
#include "panekit/QVMainPlugIn.h"

class TrayMainPlugin : public QVMainPlugIn
{
public:
    TrayMainPlugin();
    // The registered names of TrayPlugin and TrayCoreView (borrowed).
    CFStringRef CMPluginName() override;
    CFStringRef CMCommViewName() override;

private:
    CFOwned<CFStringRef> mPluginName;
    CFOwned<CFStringRef> mCommViewName;
};

// No members and no methods of its own.
class TrayCoreView : public CorePDE
{
};
