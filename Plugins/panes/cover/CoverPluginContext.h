#pragma once
// The Cover plug-in's context block: the session only. Every pane and the detail view
// receive its address in CMInitialize.

#include "panekit/QVSession.h"

struct _CoverPluginContextBlock
{
    ::QVSession QVSession; // panekit's session, set by the plug-in's CMInitialize
};
