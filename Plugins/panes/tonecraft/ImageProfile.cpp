// The profile manager dialog's state: freeing its node lists and status arrays.

#include "ImageProfile.h"

// Tears down what the profile manager dialog allocated: the driver profile nodes, the status
// arrays and the rule context. Both helpers leave null pointers and zero counts behind, so they
// can run again after the dialog has already called them.
ImageProfile::~ImageProfile()
{
    vFreeDriverLists();
    vFreeUsableStatus();
    Profile1MDlg_FreeFixedCSTContext(&mProfile1MDlgData);
}

void ImageProfile::vFreeDriverLists()
{
    _Profile1MDlg& data = mProfile1MDlgData;
    for (int type = 0; type < kProfileTypeCount; ++type) {
        // The link is read before the node is deleted, as it is gone afterwards.
        for (_MyUserProfile* node = data.driverProfileStart[type]; node;) {
            _MyUserProfile* next = node->next;
            delete node;
            node = next;
        }
        data.driverProfileStart[type] = nullptr;
        data.driverProfileLast[type] = nullptr;
        data.driverProfileCount[type] = 0;
    }
    // These point into the dialog state; null makes the next type switch set them again.
    pCurDrverProfStart = nullptr;
    pCurDrverProfLast = nullptr;
    pCurDrverProfCount = nullptr;
}

void ImageProfile::vFreeUsableStatus()
{
    _Profile1MDlg& data = mProfile1MDlgData;
    for (int type = 0; type < kProfileTypeCount; ++type) {
        delete[] data.usableProfileStatus[type];
        data.usableProfileStatus[type] = nullptr;
        data.usableProfileCount[type] = 0;
    }
    // The current fields point into what was just freed.
    curUsableProfStatus = nullptr;
    curUsableProfCount = 0;
}
