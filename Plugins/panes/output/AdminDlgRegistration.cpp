// Registering the administrator dialogs.

#include "AdminDlgRegistration.h"

#include "AdminDlg3M.h"
#include "AdminDlg4M.h"
#include "panekit/QVOutletTable.h"

namespace {

// The outlets every administrator window connects.
#define ADMIN_1M(Class)                                                                            \
    QV_OUTLET(Class, oShowPopupGroup), QV_OUTLET(Class, oShowPopupLabelText),                      \
        QV_OUTLET(Class, oAuthenticationCheckBox), QV_OUTLET(Class, oAccountTrackCheckBox),        \
        QV_OUTLET(Class, oSecurePrintCheckBox), QV_OUTLET(Class, oCertSimpleAuthReqCheckBox),      \
        QV_OUTLET(Class, oOKButton), QV_OUTLET(Class, oCancelButton),                              \
        QV_OUTLET(Class, oHelpButton), QV_OUTLET(Class, oResetButton)

// Tells panekit's class registry how to create the administrator dialogs and which members their
// windows may connect. Each variant has an outlet table that starts with the shared 1M entries,
// and bOutputRegisterAdminClasses passes the table on with a parent name, a factory and a count.
const QVOutletEntry kAdmin1MOutlets[] = {ADMIN_1M(AdminDlg1M)};

// Each entry names the class that declares the member, so the shared ones stay under AdminDlg1M
// and the rest under AdminDlg2M.
const QVOutletEntry kAdmin2MOutlets[] = {
    ADMIN_1M(AdminDlg1M),
    QV_OUTLET(AdminDlg2M, oNameServerGroup),     QV_OUTLET(AdminDlg2M, oNameServerChoiceList),
    QV_OUTLET(AdminDlg2M, oNameServerHintIcon),  QV_OUTLET(AdminDlg2M, oNameServerHintText),
    QV_OUTLET(AdminDlg2M, oNameServerLabelText), QV_OUTLET(AdminDlg2M, oEncPasswordGroup),
    QV_OUTLET(AdminDlg2M, oEncPasswordCheckBox), QV_OUTLET(AdminDlg2M, oEncPasswordEditText),
    QV_OUTLET(AdminDlg2M, oEncPasswordHintIcon), QV_OUTLET(AdminDlg2M, oEncPasswordHintText),
    QV_OUTLET(AdminDlg2M, oAcquireInfoButton),
};

// The 3M declares encryption outlets with the same names as the 2M's, but they are separate
// members of a class not derived from it, so the 2M's entries cannot be reused.
const QVOutletEntry kAdmin3MOutlets[] = {
    ADMIN_1M(AdminDlg1M),
    QV_OUTLET(AdminDlg3M, oEncPasswordGroup),    QV_OUTLET(AdminDlg3M, oEncPasswordCheckBox),
    QV_OUTLET(AdminDlg3M, oEncPasswordEditText), QV_OUTLET(AdminDlg3M, oEncPasswordHintIcon),
    QV_OUTLET(AdminDlg3M, oEncPasswordHintText),
};

// The 4M window has no name-server hint, no password hint and no Acquire Info.
const QVOutletEntry kAdmin4MOutlets[] = {
    ADMIN_1M(AdminDlg1M),
    QV_OUTLET(AdminDlg2M, oNameServerChoiceList), QV_OUTLET(AdminDlg2M, oNameServerLabelText),
    QV_OUTLET(AdminDlg2M, oEncPasswordGroup),     QV_OUTLET(AdminDlg2M, oEncPasswordCheckBox),
    QV_OUTLET(AdminDlg2M, oEncPasswordEditText),  QV_OUTLET(AdminDlg4M, oSecurePrintGroupBox),
    QV_OUTLET(AdminDlg4M, oSecurePrintModeLabelText),
    QV_OUTLET(AdminDlg4M, oSecurePrintModeRadio),
};

// Takes the array by reference so that its length is deduced; a plain pointer does not compile.
// The 3M's table, for example, has the ten shared outlets and five of its own.
template <size_t N>
constexpr int iCount(const QVOutletEntry (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

// Parents come before the classes that name them, and the order should stay so. The chain stops at
// the first failure: the classes after it are not tried, and those before it are not taken back.
// AdminDlg has no outlets of its own, hence null and 0.
bool bOutputRegisterAdminClasses()
{
    return bQVRegisterClass("AdminDlg", "QVSubWindow", &QVFactory<AdminDlg>, nullptr, 0) &&
           bQVRegisterClass("AdminDlg1M", "AdminDlg", &QVFactory<AdminDlg1M>, kAdmin1MOutlets,
                            iCount(kAdmin1MOutlets)) &&
           bQVRegisterClass("AdminDlg2M", "AdminDlg1M", &QVFactory<AdminDlg2M>, kAdmin2MOutlets,
                            iCount(kAdmin2MOutlets)) &&
           bQVRegisterClass("AdminDlg3M", "AdminDlg1M", &QVFactory<AdminDlg3M>, kAdmin3MOutlets,
                            iCount(kAdmin3MOutlets)) &&
           // In the registry the 4M descends from the 1M: its window has only some of the
           // 2M's controls.
           bQVRegisterClass("AdminDlg4M", "AdminDlg1M", &QVFactory<AdminDlg4M>, kAdmin4MOutlets,
                            iCount(kAdmin4MOutlets));
}
