#pragma once
// The principal class of a pane bundle: it names the plug-in class and the common view class,
// which panekit creates by name.

#include "AppKit/NSObject.h"
#include "panekit/PanekitDefines.h"

class PANEKIT_API QVMainPlugIn : public NSObject
{
public:
    // Registered (or base) names of the QVPlugin and CorePDE subclasses (borrowed).
    virtual CFStringRef CMPluginName() { return nullptr; }
    virtual CFStringRef CMCommViewName() { return nullptr; }
};
