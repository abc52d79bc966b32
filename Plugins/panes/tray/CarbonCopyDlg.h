#pragma once
// The carbon copy dialogs' base: what every variant keeps.

#include "TrayPluginContext.h"
#include "panekit/QVSubWindow.h"

class CarbonCopyDlg : public QVSubWindow
{
public:
    _TrayPluginContextBlock* mPluginContext = nullptr; // the plug-in's block (borrowed)
    PDEControlTableRef mCTLtableRef = nullptr;
};
