#pragma once
// Optional messages of the Output dialogs, asked with dynamic_cast: a dialog answers one by
// deriving from its interface. Exported, so that a dialog made outside the bundle (a test's
// stand-in) is recognised across dlopen.

#define OUTPUT_DIALOG_API __attribute__((visibility("default")))

// The name-server dialogs: sent around their print-time show.
class OUTPUT_DIALOG_API OutputAsPopupDialog
{
public:
    virtual ~OutputAsPopupDialog() = default;
    virtual void beforeAsPopupDlg() = 0;
    virtual void afterAsPopupDlg() = 0;
};

// The secure print dialogs: whether the print-time sequence shows the dialog.
class OUTPUT_DIALOG_API OutputPopupableDialog
{
public:
    virtual ~OutputPopupableDialog() = default;
    virtual bool isDialogPopupable() = 0;
};
