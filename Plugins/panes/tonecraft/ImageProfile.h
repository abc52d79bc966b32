#pragma once
// The state of the profile manager dialog: the model state the rules see (_Profile1MDlg), the
// current type's list and usable-profile fields, and the device cancel flag its worker shares
// with the main thread. ImageProfile1M holds the outlets and the methods. Main thread, except
// where a field says the worker writes it.

#include <atomic>

#include "ProfileRules.h"
#include "panekit/QVSubWindow.h"

class ImageProfile : public QVSubWindow
{
public:
    // Frees the node lists, the status arrays and the rule table the dialog still holds.
    ~ImageProfile() override;

    PDEControlTableRef mCTLtableRef = nullptr;
    int mEventID = 0; // the control of the last action, 0 once handled
    // The current type's list in mProfile1MDlgData (NULL while no type is current).
    _MyUserProfile** pCurDrverProfStart = nullptr;
    _MyUserProfile** pCurDrverProfLast = nullptr;
    int* pCurDrverProfCount = nullptr;
    // The current type's printer profiles: curUsableProfCount entries of curUsableProfTable,
    // available where curUsableProfStatus is 1. Borrowed from mProfile1MDlgData; the worker
    // clears them together with the status arrays when it drops a read.
    int curUsableProfCount = 0;
    int* curUsableProfStatus = nullptr;
    _UserProfileTable* curUsableProfTable = nullptr;
    uint8_t isMIB = 0;           // the printer may be asked (written by the worker)
    uint8_t mIsSkipValidate = 0; // let the next row selection through once
    std::atomic<int> mCancelFlag{0};
    _Profile1MDlg mProfile1MDlgData{};

protected:
    // Every node of the three types freed, the lists empty.
    void vFreeDriverLists();
    // The status arrays freed, with every count and current usable field that points at them.
    void vFreeUsableStatus();
};
