#pragma once
// Optional messages of the Output dialogs, asked with dynamic_cast: a dialog answers one by
// deriving from its interface.

// The name-server dialogs: sent around their print-time show.
class OutputAsPopupDialog
{
public:
    virtual ~OutputAsPopupDialog() = default;
    virtual void beforeAsPopupDlg() = 0;
    virtual void afterAsPopupDlg() = 0;
};

// The secure print dialogs: whether the print-time sequence shows the dialog.
class OutputPopupableDialog
{
public:
    virtual ~OutputPopupableDialog() = default;
    virtual bool isDialogPopupable() = 0;
};
