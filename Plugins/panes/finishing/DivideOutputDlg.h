#pragma once
// The base of the divide-output dialogs. It has no code of its own: panekit runs the dialog
// (its nib's Return and Escape buttons close it), and the main pane's key table names its
// controls.

#include "panekit/QVSubWindow.h"

class DivideOutputDlg : public QVSubWindow
{
};
