#pragma once
// The divide-output dialog 1M: its nib alone.

#include "DivideOutputDlg.h"

class DivideOutputDlg1M : public DivideOutputDlg
{
};
