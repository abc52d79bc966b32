#pragma once
// What a control's action runs, inside panekit only.

#include "panekit/PDEControlData.h"

class NSControl;
class QVPaneObject;

// A user acted on a control of the object: the host's step 5.
void vQVDispatchControlAction(QVPaneObject* owner, PDEControlDataRef control, NSControl* sender);
// The session's bundle, set while a plug-in is loaded.
void vQVSessionSetBundle(QVSession session, class QVBundle* bundle);
