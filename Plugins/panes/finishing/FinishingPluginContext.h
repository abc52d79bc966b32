#pragma once
// The Finishing plug-in's context block: one per plug-in instance, held by value in the
// plug-in object. Every pane, sub-window and detail view keeps its address. Main thread.

#include "BackAutoSettings.h"
#include "panekit/QVBundle.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVSession.h"

struct _FinishingPluginContextBlock
{
    QVDetailView* DetailView;     // borrowed outlet of the plug-in; panes ask it to reload
    ::QVSession QVSession;        // panekit's session, set by the plug-in's CMInitialize
    QVBundle* Bundle;             // the plug-in's bundle
    BackAutoSettings backSettings; // owned: the back-side rules, released in CMTerminate
};
