#pragma once
// The common view: the object the print dialog talks to for a plug-in. Each bundle names an
// empty subclass (CMCommViewName); panekit's pane host drives the plug-in behind it.

#include "AppKit/NSObject.h"
#include "panekit/PanekitDefines.h"

class QVPaneHost;

class PANEKIT_API CorePDE : public NSObject
{
public:
    // The host that loaded this plug-in (borrowed), NULL before loading.
    QVPaneHost* mmHost = nullptr;
};
