// Registering the Output bundle's classes.

#include "OutputRegistration.h"

#include <cstring>
#include <vector>

#include "AccountTrackDlg1M.h"
#include "AdminDlgRegistration.h"
#include "AccountTrackDlg1P.h"
#include "Authentication1M.h"
#include "JobNameDlg1P.h"
#include "NameServerDlg2M.h"
#include "NameServerDlg3M.h"
#include "OutputDetailSetDlg.h"
#include "OutputDetailView.h"
#include "OutputMain1MP.h"
#include "OutputMainPlugin.h"
#include "OutputPlugin.h"
#include "SecurePrintDlg1M.h"
#include "SecurePrintDlg1P.h"
#include "PopupDlg1M.h"
#include "SecurePrintDlg2M.h"
#include "SendEmailDlg1MP.h"
#include "ServerSetDlg1M.h"
#include "StoreInBoxDlg1M.h"
#include "panekit/QVOutletTable.h"

// Holds the outlet tables of the Output bundle's classes and enters those classes in the panekit
// registry. Each table lists the members a nib can connect, and bOutputRegisterClasses passes it
// on with the class's name, its parent's name and a factory. OutputPlugin differs from the rest:
// its table is put together at run time from the names the caller gives, looked up in the full
// list here. Base classes go in before the classes that name them as parent, the Admin classes go
// last, and the first failure stops the rest.
const QVOutletEntry kOutputPluginAllOutlets[] = {
    QV_OUTLET(OutputPlugin, oOutput1MP),      QV_OUTLET(OutputPlugin, oSecure1M),
    QV_OUTLET(OutputPlugin, oSecure2M),       QV_OUTLET(OutputPlugin, oSecure1P),
    QV_OUTLET(OutputPlugin, oAccount1M),      QV_OUTLET(OutputPlugin, oAccount1P),
    QV_OUTLET(OutputPlugin, oBox1M),          QV_OUTLET(OutputPlugin, oJobname1P),
    QV_OUTLET(OutputPlugin, oAuthentic1M),    QV_OUTLET(OutputPlugin, oIntermediate1M),
    QV_OUTLET(OutputPlugin, oIntermediate2M), QV_OUTLET(OutputPlugin, oIntermediate3M),
    QV_OUTLET(OutputPlugin, oEmail1),         QV_OUTLET(OutputPlugin, oAdmin1M),
    QV_OUTLET(OutputPlugin, oAdmin2M),        QV_OUTLET(OutputPlugin, oAdmin3M),
    QV_OUTLET(OutputPlugin, oAdmin4M),        QV_OUTLET(OutputPlugin, oServerSet1M),
    QV_OUTLET(OutputPlugin, oPopup1M),        QV_OUTLET(OutputPlugin, oDetailSet),
    QV_OUTLET(OutputPlugin, oDetailInfo),
};
// The division follows the table, so a new entry needs no change here; with the present 21 entries
// it gives 21. The cast is there because sizeof yields a size_t while the registration code counts
// in int.
const int kOutputPluginAllOutletCount =
    static_cast<int>(sizeof kOutputPluginAllOutlets / sizeof kOutputPluginAllOutlets[0]);

// These are the same 21 names as in the full table, in another order. When a list like this goes
// to bOutputRegisterClasses, each string has to equal an entry's name exactly, case included, or
// the registration fails as a whole. The order only sets the order of the entries in the table
// built from it.
const char* const kOutputShippedOutlets[] = {
    "oOutput1MP",      "oSecure1M",       "oSecure2M",       "oSecure1P",    "oAccount1M",
    "oAccount1P",      "oBox1M",          "oJobname1P",      "oAuthentic1M", "oIntermediate1M",
    "oIntermediate2M", "oIntermediate3M", "oEmail1",         "oServerSet1M", "oPopup1M",
    "oAdmin1M",        "oAdmin2M",        "oAdmin3M",        "oAdmin4M",     "oDetailSet",
    "oDetailInfo",
};
// Pass this count together with the list above: bOutputRegisterClasses reads exactly as many names
// as it is told and looks for no null at the end.
const int kOutputShippedOutletCount =
    static_cast<int>(sizeof kOutputShippedOutlets / sizeof kOutputShippedOutlets[0]);

namespace {

// Seven controls come as pairs of a control and its icon, and the details button stands alone,
// which makes 15 entries. The table goes with OutputMain1MP; its registry parent OutputMain is
// entered with no outlets.
const QVOutletEntry kMainOutlets[] = {
    QV_OUTLET(OutputMain1MP, oOutMethodChoiceList),  QV_OUTLET(OutputMain1MP, oOutMethodChoiceIcon),
    QV_OUTLET(OutputMain1MP, oOutMethodCheckBox),    QV_OUTLET(OutputMain1MP, oOutMethodIcon),
    QV_OUTLET(OutputMain1MP, oSendEmailCheckBox),    QV_OUTLET(OutputMain1MP, oSendEmailIcon),
    QV_OUTLET(OutputMain1MP, oAuthenticateCheckBox), QV_OUTLET(OutputMain1MP, oAuthenticateIcon),
    QV_OUTLET(OutputMain1MP, oAccountTrackCheckBox), QV_OUTLET(OutputMain1MP, oAccountTrackIcon),
    QV_OUTLET(OutputMain1MP, oOffsetCheckBox),       QV_OUTLET(OutputMain1MP, oOffsetIcon),
    QV_OUTLET(OutputMain1MP, oCollateCheckBox),      QV_OUTLET(OutputMain1MP, oCollateIcon),
    QV_OUTLET(OutputMain1MP, oDetailSetButton),
};

// A table of one entry is still an array, so iCount gives 1 and the class is registered in the
// same way as those with long tables.
const QVOutletEntry kDetailViewOutlets[] = {
    QV_OUTLET(OutputDetailView, oDetailInfoListView),
};

// This dialog has OK but no Cancel or Reset outlet, unlike the secure print, box and account
// dialogs. Code that treats the dialogs alike cannot count on those two buttons here.
const QVOutletEntry kDetailSetOutlets[] = {
    QV_OUTLET(OutputDetailSetDlg, oStatusLabelText), QV_OUTLET(OutputDetailSetDlg, oStatusListView),
    QV_OUTLET(OutputDetailSetDlg, oChangeButton),    QV_OUTLET(OutputDetailSetDlg, oOpenAllButton),
    QV_OUTLET(OutputDetailSetDlg, oCloseAllButton),  QV_OUTLET(OutputDetailSetDlg, oHelpButton),
    QV_OUTLET(OutputDetailSetDlg, oOKButton),
};

// The outlets every secure print window connects.
#define SECURE_1M_COMMON(Class)                                                                    \
    QV_OUTLET(Class, oSaveConfigCheckBox), QV_OUTLET(Class, oExplanationText),                     \
        QV_OUTLET(Class, oOKButton), QV_OUTLET(Class, oCancelButton),                              \
        QV_OUTLET(Class, oHelpButton),                                                             \
        QV_OUTLET(Class, oResetButton), QV_OUTLET(Class, oDialogIcon),                             \
        QV_OUTLET(Class, oSecureIdLabelIcon), QV_OUTLET(Class, oSecureKeyEditIcon),                \
        QV_OUTLET(Class, oSaveConfigIcon), QV_OUTLET(Class, oSaveGroupBox),                        \
        QV_OUTLET(Class, oSecureKeyEditText)

// The ID and password dialogs (1M, and 2M, which has no do-not-show box).
#define SECURE_ID_AND_KEY(Class)                                                                   \
    SECURE_1M_COMMON(Class), QV_OUTLET(Class, oSecureIDLabelText),                                 \
        QV_OUTLET(Class, oSecureIdEditText), QV_OUTLET(Class, oSecureKeyLabelText),                \
        QV_OUTLET(Class, oSecureIdEditIcon), QV_OUTLET(Class, oSecureKeyLabelIcon)

// The shared macros give 12 and 5 entries, and the do-not-show box makes 18. A control added to
// SECURE_1M_COMMON also reaches the 2M and 1P tables, so one that only this window has belongs
// here and not in the macro.
const QVOutletEntry kSecure1MOutlets[] = {
    SECURE_ID_AND_KEY(SecurePrintDlg1M),
    QV_OUTLET(SecurePrintDlg1M, oDoNotShowDialogCheckBox),
};

// The shared entries name SecurePrintDlg1M as their class although the table is registered for
// SecurePrintDlg2M, so the 2M has to keep those members from the 1M in C++. The registry parent is
// SecurePrintDlg all the same. With the explanation icon there are 18 entries, as many as for the
// 1M, but the last one differs.
const QVOutletEntry kSecure2MOutlets[] = {
    SECURE_ID_AND_KEY(SecurePrintDlg1M),
    QV_OUTLET(SecurePrintDlg2M, oExplanationIcon),
};

// The 1P has no ID; its window connects oSecureKeyEditText to the plain password field, so
// that the pop-up rule it shares with the 1M reads its password.
const QVOutletEntry kSecure1POutlets[] = {
    SECURE_1M_COMMON(SecurePrintDlg1M),
    QV_OUTLET(SecurePrintDlg1M, oDoNotShowDialogCheckBox),
    QV_OUTLET(SecurePrintDlg1P, oHidingKeyCheckBox),
    QV_OUTLET(SecurePrintDlg1P, oHidingKeyIcon),
    QV_OUTLET(SecurePrintDlg1P, oMaskedPassEditText),
    QV_OUTLET(SecurePrintDlg1P, oNormalPassEditText),
    QV_OUTLET(SecurePrintDlg1P, oPasswordLabelText),
    QV_OUTLET(SecurePrintDlg1P, oSecureKeyRangeText),
};

// Both fields, file name and box number, have a label, an edit text and an icon for each of the
// two. With the buttons, the save controls, the do-not-show box, the explanation and the dialog
// icon that makes 18 entries.
const QVOutletEntry kBoxOutlets[] = {
    QV_OUTLET(StoreInBoxDlg1M, oFileNameLabelText),  QV_OUTLET(StoreInBoxDlg1M, oFileNameEditText),
    QV_OUTLET(StoreInBoxDlg1M, oBoxNumberLabelText), QV_OUTLET(StoreInBoxDlg1M, oBoxNumberEditText),
    QV_OUTLET(StoreInBoxDlg1M, oSaveConfigCheckBox),
    QV_OUTLET(StoreInBoxDlg1M, oDoNotShowDialogCheckBox),
    QV_OUTLET(StoreInBoxDlg1M, oExplanationText),    QV_OUTLET(StoreInBoxDlg1M, oOKButton),
    QV_OUTLET(StoreInBoxDlg1M, oCancelButton),       QV_OUTLET(StoreInBoxDlg1M, oHelpButton),
    QV_OUTLET(StoreInBoxDlg1M, oResetButton),        QV_OUTLET(StoreInBoxDlg1M, oDialogIcon),
    QV_OUTLET(StoreInBoxDlg1M, oFileNameLabelIcon),  QV_OUTLET(StoreInBoxDlg1M, oFileNameEditIcon),
    QV_OUTLET(StoreInBoxDlg1M, oBoxNumberLabelIcon), QV_OUTLET(StoreInBoxDlg1M, oBoxNumberEditIcon),
    QV_OUTLET(StoreInBoxDlg1M, oSaveConfigIcon),     QV_OUTLET(StoreInBoxDlg1M, oSaveGroupBox),
};

// The section name and the section key each have four entries: label, edit text and their two
// icons. Those eight and eight general controls make 16. Unlike the box dialog, this one lists no
// explanation text and no save group box.
const QVOutletEntry kAccount1MOutlets[] = {
    QV_OUTLET(AccountTrackDlg1M, oSectionNameLabelText),
    QV_OUTLET(AccountTrackDlg1M, oSectionNameEditText),
    QV_OUTLET(AccountTrackDlg1M, oSectionKeyLabelText),
    QV_OUTLET(AccountTrackDlg1M, oSectionKeyEditText),
    QV_OUTLET(AccountTrackDlg1M, oSaveConfigCheckBox),
    QV_OUTLET(AccountTrackDlg1M, oDoNotShowDialogCheckBox),
    QV_OUTLET(AccountTrackDlg1M, oOKButton),
    QV_OUTLET(AccountTrackDlg1M, oCancelButton),
    QV_OUTLET(AccountTrackDlg1M, oHelpButton),
    QV_OUTLET(AccountTrackDlg1M, oResetButton),
    QV_OUTLET(AccountTrackDlg1M, oDialogIcon),
    QV_OUTLET(AccountTrackDlg1M, oSectionNameLabelIcon),
    QV_OUTLET(AccountTrackDlg1M, oSectionNameEditIcon),
    QV_OUTLET(AccountTrackDlg1M, oSectionKeyLabelIcon),
    QV_OUTLET(AccountTrackDlg1M, oSectionKeyEditIcon),
    QV_OUTLET(AccountTrackDlg1M, oSaveConfigIcon),
};

// The 1P asks for a single section code where the 1M asks for a name and a key, so its members
// have names of their own and the table shares no macro with the 1M. The range text has no
// counterpart there. Its member is spelled with a small c in "Sectioncode"; the entry has to
// follow the declaration letter by letter.
const QVOutletEntry kAccount1POutlets[] = {
    QV_OUTLET(AccountTrackDlg1P, oCancelButton),
    QV_OUTLET(AccountTrackDlg1P, oDialogIcon),
    QV_OUTLET(AccountTrackDlg1P, oDoNotShowDialogCheckBox),
    QV_OUTLET(AccountTrackDlg1P, oHelpButton),
    QV_OUTLET(AccountTrackDlg1P, oOKButton),
    QV_OUTLET(AccountTrackDlg1P, oResetButton),
    QV_OUTLET(AccountTrackDlg1P, oSaveConfigCheckBox),
    QV_OUTLET(AccountTrackDlg1P, oSaveConfigIcon),
    QV_OUTLET(AccountTrackDlg1P, oSectionCodeEditIcon),
    QV_OUTLET(AccountTrackDlg1P, oSectionCodeEditText),
    QV_OUTLET(AccountTrackDlg1P, oSectionCodeLabelIcon),
    QV_OUTLET(AccountTrackDlg1P, oSectionCodeLabelText),
    QV_OUTLET(AccountTrackDlg1P, oSectioncodeRangeText),
};

// The SecureKey and SecureId names are members of SendEmailDlg1MP here, although the secure print
// tables use the same names. Each entry is bound to the class it names, so equal names in two
// tables do not clash. The one edit text of this dialog is oSecureKeyEditText; a search for an
// e-mail field by name will not find it.
const QVOutletEntry kEmailOutlets[] = {
    QV_OUTLET(SendEmailDlg1MP, oSecureKeyLabelText),      QV_OUTLET(SendEmailDlg1MP, oSecureKeyEditText),
    QV_OUTLET(SendEmailDlg1MP, oSaveConfigCheckBox),
    QV_OUTLET(SendEmailDlg1MP, oDoNotShowDialogCheckBox),
    QV_OUTLET(SendEmailDlg1MP, oOKButton),                QV_OUTLET(SendEmailDlg1MP, oCancelButton),
    QV_OUTLET(SendEmailDlg1MP, oHelpButton),              QV_OUTLET(SendEmailDlg1MP, oResetButton),
    QV_OUTLET(SendEmailDlg1MP, oDialogIcon),              QV_OUTLET(SendEmailDlg1MP, oSecureIdLabelIcon),
    QV_OUTLET(SendEmailDlg1MP, oSecureKeyEditIcon),       QV_OUTLET(SendEmailDlg1MP, oSaveConfigIcon),
    QV_OUTLET(SendEmailDlg1MP, oSaveGroupBox),
};

// This dialog has a save check box but neither a do-not-show box nor a dialog icon. The type list
// and the edit text are separate controls, and the label and edit icons belong to the job name as
// a whole, so the list has no icon entry.
const QVOutletEntry kJobNameOutlets[] = {
    QV_OUTLET(JobNameDlg1P, oJobNameLabelText),   QV_OUTLET(JobNameDlg1P, oJobNameTypeList),
    QV_OUTLET(JobNameDlg1P, oJobNameEditText),    QV_OUTLET(JobNameDlg1P, oSaveConfigCheckBox),
    QV_OUTLET(JobNameDlg1P, oOKButton),           QV_OUTLET(JobNameDlg1P, oCancelButton),
    QV_OUTLET(JobNameDlg1P, oHelpButton),         QV_OUTLET(JobNameDlg1P, oResetButton),
    QV_OUTLET(JobNameDlg1P, oJobNameLabelIcon),   QV_OUTLET(JobNameDlg1P, oJobNameEditIcon),
    QV_OUTLET(JobNameDlg1P, oSaveGroupBox),
};

// The icon that the other dialogs call oSaveConfigIcon is missing here; the table has
// oSetDefaultIcon instead, next to the usual oSaveConfigCheckBox. Shared code that looks for the
// save icon by its common name would not find it in this class. The user type list and the server
// button have no icons.
const QVOutletEntry kAuthenticationOutlets[] = {
    QV_OUTLET(Authentication1M, oUserTypeList),       QV_OUTLET(Authentication1M, oUserNameLabelText),
    QV_OUTLET(Authentication1M, oUserNameEditText),   QV_OUTLET(Authentication1M, oUserKeyLabelText),
    QV_OUTLET(Authentication1M, oUserKeyEditText),    QV_OUTLET(Authentication1M, oSaveConfigCheckBox),
    QV_OUTLET(Authentication1M, oDoNotShowDialogCheckBox),
    QV_OUTLET(Authentication1M, oServerButton),       QV_OUTLET(Authentication1M, oOKButton),
    QV_OUTLET(Authentication1M, oCancelButton),       QV_OUTLET(Authentication1M, oHelpButton),
    QV_OUTLET(Authentication1M, oResetButton),        QV_OUTLET(Authentication1M, oDialogIcon),
    QV_OUTLET(Authentication1M, oUserNameLabelIcon),  QV_OUTLET(Authentication1M, oUserNameEditIcon),
    QV_OUTLET(Authentication1M, oUserKeyLabelIcon),   QV_OUTLET(Authentication1M, oUserKeyEditIcon),
    QV_OUTLET(Authentication1M, oSetDefaultIcon),
};

// The outlets the 1M and the 3M window connect.
#define NAME_SERVER_1M(Class)                                                                      \
    QV_OUTLET(Class, oNameServerSrvNameLabelText), QV_OUTLET(Class, oNameServerSrvNameEditText),   \
        QV_OUTLET(Class, oNameServerPublicUserCheckBox),                                           \
        QV_OUTLET(Class, oNameServerUserNameLabelText),                                            \
        QV_OUTLET(Class, oNameServerUserNameEditText),                                             \
        QV_OUTLET(Class, oNameServerPasswordLabelText),                                            \
        QV_OUTLET(Class, oNameServerPasswordEditText),                                             \
        QV_OUTLET(Class, oNameServerProjectCodeLabelText),                                         \
        QV_OUTLET(Class, oNameServerProjectCodeEditText),                                          \
        QV_OUTLET(Class, oNameServerProjectPasswordLabelText),                                     \
        QV_OUTLET(Class, oNameServerProjectPasswordEditText),                                      \
        QV_OUTLET(Class, oSaveConfigCheckBox), QV_OUTLET(Class, oDontShowCheckBox),                \
        QV_OUTLET(Class, oDontGroupBox), QV_OUTLET(Class, oOKButton),                              \
        QV_OUTLET(Class, oCancelButton), QV_OUTLET(Class, oHelpButton),                            \
        QV_OUTLET(Class, oResetButton)

// The macro supplies the whole table, 18 entries, so any change to NAME_SERVER_1M changes this
// window and the 3M together.
const QVOutletEntry kNameServer1MOutlets[] = {NAME_SERVER_1M(NameServerDlg1M)};

// The 18 shared entries are bound to NameServerDlg1M, which is also the 3M's parent in the
// registry, and the certificate server type adds a label and a list for 20. A control that only
// the 3M has goes after the macro, bound to NameServerDlg3M, since the 1M has no such member.
const QVOutletEntry kNameServer3MOutlets[] = {
    NAME_SERVER_1M(NameServerDlg1M),
    QV_OUTLET(NameServerDlg3M, oNameServerCertServerTypeLabel),
    QV_OUTLET(NameServerDlg3M, oNameServerCertServerTypeList),
};

// This window shares no macro with the 1M and 3M: apart from the buttons, the public user box and
// the separator, its controls are numbered masks. Within a mask number, 0 is the title and 1 the
// control, as in oMask10_EditTitle and oMask11_EditText. The date and time mask splits further,
// from 51 for the year to 56 for the time zone, and only year, month and hour have a slash. The
// spelling "Miniute" is that of the members and has to stay in step with them. No save or
// do-not-show box is listed.
const QVOutletEntry kNameServer2MOutlets[] = {
    QV_OUTLET(NameServerDlg2M, oPublicUserCheckBox),
    QV_OUTLET(NameServerDlg2M, oSeparatorTop),
    QV_OUTLET(NameServerDlg2M, oMask00_HintIcon),
    QV_OUTLET(NameServerDlg2M, oMask01_HintText),
    QV_OUTLET(NameServerDlg2M, oMask10_EditTitle),
    QV_OUTLET(NameServerDlg2M, oMask11_EditText),
    QV_OUTLET(NameServerDlg2M, oMask20_RadioTitle),
    QV_OUTLET(NameServerDlg2M, oMask21_Radio),
    QV_OUTLET(NameServerDlg2M, oMask30_PopUpTitle),
    QV_OUTLET(NameServerDlg2M, oMask31_PopUp),
    QV_OUTLET(NameServerDlg2M, oMask40_StaticTitle),
    QV_OUTLET(NameServerDlg2M, oMask50_DateTimeTitle),
    QV_OUTLET(NameServerDlg2M, oMask51_DateTime_0_YearTitle),
    QV_OUTLET(NameServerDlg2M, oMask51_DateTime_1_YearEdit),
    QV_OUTLET(NameServerDlg2M, oMask51_DateTime_2_YearSlash),
    QV_OUTLET(NameServerDlg2M, oMask52_DateTime_0_MonthTitle),
    QV_OUTLET(NameServerDlg2M, oMask52_DateTime_1_MonthEdit),
    QV_OUTLET(NameServerDlg2M, oMask52_DateTime_2_MonthSlash),
    QV_OUTLET(NameServerDlg2M, oMask53_DateTime_0_DayTitle),
    QV_OUTLET(NameServerDlg2M, oMask53_DateTime_1_DayEdit),
    QV_OUTLET(NameServerDlg2M, oMask54_DateTime_0_HourTitle),
    QV_OUTLET(NameServerDlg2M, oMask54_DateTime_1_HourEdit),
    QV_OUTLET(NameServerDlg2M, oMask54_DateTime_2_HourSlash),
    QV_OUTLET(NameServerDlg2M, oMask55_DateTime_0_MiniuteTitle),
    QV_OUTLET(NameServerDlg2M, oMask55_DateTime_1_MiniuteEdit),
    QV_OUTLET(NameServerDlg2M, oMask56_DateTime_0_TimezoneTitle),
    QV_OUTLET(NameServerDlg2M, oMask56_DateTime_1_TimezonePopUp),
    QV_OUTLET(NameServerDlg2M, oOKButton),
    QV_OUTLET(NameServerDlg2M, oCancelButton),
    QV_OUTLET(NameServerDlg2M, oHelpButton),
    QV_OUTLET(NameServerDlg2M, oResetButton),
};

// The save box is called oSaveSettingCheckBox here, not oSaveConfigCheckBox as in the other
// dialogs that have one. The server type and the server number each bring a label and a list, and
// the table ends at 9 entries.
const QVOutletEntry kServerSetOutlets[] = {
    QV_OUTLET(ServerSetDlg1M, oServerTypeLabel),     QV_OUTLET(ServerSetDlg1M, oServerTypeList),
    QV_OUTLET(ServerSetDlg1M, oServerNumLabel),      QV_OUTLET(ServerSetDlg1M, oServerNumList),
    QV_OUTLET(ServerSetDlg1M, oSaveSettingCheckBox), QV_OUTLET(ServerSetDlg1M, oOKButton),
    QV_OUTLET(ServerSetDlg1M, oCancelButton),        QV_OUTLET(ServerSetDlg1M, oHelpButton),
    QV_OUTLET(ServerSetDlg1M, oResetButton),
};

// One window joins the fields of the authentication and the account-track dialogs, each half under
// its own check box, group and icon, so the print-time sequence can ask for both at once. The
// field names match those of Authentication1M and AccountTrackDlg1M, but the entries are bound to
// PopupDlg1M. There is no save or do-not-show box among the 22 entries.
const QVOutletEntry kPopupOutlets[] = {
    QV_OUTLET(PopupDlg1M, oAuthenticationCheck),  QV_OUTLET(PopupDlg1M, oAuthenticationGroup),
    QV_OUTLET(PopupDlg1M, oUserTypeList),         QV_OUTLET(PopupDlg1M, oUserNameLabelText),
    QV_OUTLET(PopupDlg1M, oUserNameEditText),     QV_OUTLET(PopupDlg1M, oUserKeyLabelText),
    QV_OUTLET(PopupDlg1M, oUserKeyEditText),      QV_OUTLET(PopupDlg1M, oServerButton),
    QV_OUTLET(PopupDlg1M, oAccountTrackCheck),    QV_OUTLET(PopupDlg1M, oAccountTrackGroup),
    QV_OUTLET(PopupDlg1M, oSectionNameLabelText), QV_OUTLET(PopupDlg1M, oSectionNameEditText),
    QV_OUTLET(PopupDlg1M, oSectionKeyLabelText),  QV_OUTLET(PopupDlg1M, oSectionKeyEditText),
    QV_OUTLET(PopupDlg1M, oHintIcon),             QV_OUTLET(PopupDlg1M, oHintText),
    QV_OUTLET(PopupDlg1M, oAuthenticationIcon),   QV_OUTLET(PopupDlg1M, oAccountTrackIcon),
    QV_OUTLET(PopupDlg1M, oHelpButton),           QV_OUTLET(PopupDlg1M, oResetButton),
    QV_OUTLET(PopupDlg1M, oCancelButton),         QV_OUTLET(PopupDlg1M, oOKButton),
};

// The parameter is a reference to an array, so N comes from the table's type: kServerSetOutlets
// gives 9. Passing a plain pointer, such as the data of a vector, does not compile, which keeps a
// wrong length from slipping in. That is why the plug-in's own table uses size() instead.
template <size_t N>
constexpr int iCount(const QVOutletEntry (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

// The names are checked before the first class is registered, so an unknown or null name returns
// false with the registry untouched by this call. A later failure is different: the && chain stops
// there, and the classes entered before it stay, as nothing here takes them out again. A count of
// 0 is accepted and registers OutputPlugin with no outlets.
bool bOutputRegisterClasses(const char* const* pluginOutletNames, int count)
{
    std::vector<QVOutletEntry> pluginOutlets;
    // The entries keep the caller's order, and a name given twice is entered twice, since nothing
    // here looks for duplicates. A shorter list leaves some members of OutputPlugin unconnected;
    // they keep their null, and CMDefinePaneKind then drops their rows from the pane table.
    for (int i = 0; i < count; ++i) {
        const QVOutletEntry* found = nullptr;
        for (const QVOutletEntry& entry : kOutputPluginAllOutlets) {
            // The null test guards strcmp, which needs a real string; a null name therefore
            // matches nothing and ends in the false below. The loop runs on after a match, which
            // does no harm because the member names in the full table are all different.
            if (pluginOutletNames[i] && std::strcmp(entry.name, pluginOutletNames[i]) == 0)
                found = &entry;
        }
        if (!found)
            return false;
        // Copies the entry, so the new table does not depend on where the full one stands and lies
        // in one block, as data() and size() need below.
        pluginOutlets.push_back(*found);
    }
    // Order matters when adding a class: a parent from this bundle stands before its children, as
    // NameServerDlg1M does before NameServerDlg3M. The common bases have no outlets and pass null
    // and 0. The parent named here is the registry's and can differ from the C++ base. Each class
    // name string has to match what others ask for: OutputMainPlugin looks up "OutputPlugin" and
    // "OutputCoreView" exactly as written here. The result is true only if every call, the Admin
    // one included, succeeded.
    return bQVRegisterClass("OutputMainPlugin", "QVMainPlugIn", &QVFactory<OutputMainPlugin>,
                            nullptr, 0) &&
           bQVRegisterClass("OutputCoreView", "CorePDE", &QVFactory<OutputCoreView>, nullptr, 0) &&
           bQVRegisterClass("OutputPlugin", "QVPlugin", &QVFactory<OutputPlugin>,
                            pluginOutlets.data(), static_cast<int>(pluginOutlets.size())) &&
           bQVRegisterClass("OutputMain", "QVPaneView", &QVFactory<OutputMain>, nullptr, 0) &&
           bQVRegisterClass("OutputMain1MP", "OutputMain", &QVFactory<OutputMain1MP>,
                            kMainOutlets, iCount(kMainOutlets)) &&
           bQVRegisterClass("OutputDetailView", "QVDetailView", &QVFactory<OutputDetailView>,
                            kDetailViewOutlets, iCount(kDetailViewOutlets)) &&
           bQVRegisterClass("OutputDetailSetDlg", "QVSubWindow", &QVFactory<OutputDetailSetDlg>,
                            kDetailSetOutlets, iCount(kDetailSetOutlets)) &&
           // In the registry the 1P and 2M descend from the common base: neither window has
           // every control of the 1M.
           bQVRegisterClass("SecurePrintDlg", "QVSubWindow", &QVFactory<SecurePrintDlg>,
                            nullptr, 0) &&
           bQVRegisterClass("SecurePrintDlg1M", "SecurePrintDlg", &QVFactory<SecurePrintDlg1M>,
                            kSecure1MOutlets, iCount(kSecure1MOutlets)) &&
           bQVRegisterClass("SecurePrintDlg1P", "SecurePrintDlg", &QVFactory<SecurePrintDlg1P>,
                            kSecure1POutlets, iCount(kSecure1POutlets)) &&
           bQVRegisterClass("SecurePrintDlg2M", "SecurePrintDlg", &QVFactory<SecurePrintDlg2M>,
                            kSecure2MOutlets, iCount(kSecure2MOutlets)) &&
           bQVRegisterClass("AccountTrackDlg", "QVSubWindow", &QVFactory<AccountTrackDlg>,
                            nullptr, 0) &&
           bQVRegisterClass("AccountTrackDlg1M", "AccountTrackDlg", &QVFactory<AccountTrackDlg1M>,
                            kAccount1MOutlets, iCount(kAccount1MOutlets)) &&
           bQVRegisterClass("AccountTrackDlg1P", "AccountTrackDlg", &QVFactory<AccountTrackDlg1P>,
                            kAccount1POutlets, iCount(kAccount1POutlets)) &&
           bQVRegisterClass("StoreInBoxDlg", "QVSubWindow", &QVFactory<StoreInBoxDlg>, nullptr,
                            0) &&
           bQVRegisterClass("StoreInBoxDlg1M", "StoreInBoxDlg", &QVFactory<StoreInBoxDlg1M>,
                            kBoxOutlets, iCount(kBoxOutlets)) &&
           bQVRegisterClass("JobNameDlg", "QVSubWindow", &QVFactory<JobNameDlg>, nullptr, 0) &&
           bQVRegisterClass("JobNameDlg1P", "JobNameDlg", &QVFactory<JobNameDlg1P>,
                            kJobNameOutlets, iCount(kJobNameOutlets)) &&
           bQVRegisterClass("Authentication", "QVSubWindow", &QVFactory<Authentication>,
                            nullptr, 0) &&
           bQVRegisterClass("Authentication1M", "Authentication", &QVFactory<Authentication1M>,
                            kAuthenticationOutlets, iCount(kAuthenticationOutlets)) &&
           bQVRegisterClass("NameServerDlg", "QVSubWindow", &QVFactory<NameServerDlg>, nullptr,
                            0) &&
           bQVRegisterClass("NameServerDlg1M", "NameServerDlg", &QVFactory<NameServerDlg1M>,
                            kNameServer1MOutlets, iCount(kNameServer1MOutlets)) &&
           bQVRegisterClass("NameServerDlg3M", "NameServerDlg1M", &QVFactory<NameServerDlg3M>,
                            kNameServer3MOutlets, iCount(kNameServer3MOutlets)) &&
           bQVRegisterClass("NameServerDlg2M", "NameServerDlg", &QVFactory<NameServerDlg2M>,
                            kNameServer2MOutlets, iCount(kNameServer2MOutlets)) &&
           bQVRegisterClass("SendEmailDlg", "QVSubWindow", &QVFactory<SendEmailDlg>, nullptr,
                            0) &&
           bQVRegisterClass("SendEmailDlg1MP", "SendEmailDlg", &QVFactory<SendEmailDlg1MP>,
                            kEmailOutlets, iCount(kEmailOutlets)) &&
           bQVRegisterClass("ServerSetDlg", "QVSubWindow", &QVFactory<ServerSetDlg>, nullptr,
                            0) &&
           bQVRegisterClass("ServerSetDlg1M", "ServerSetDlg", &QVFactory<ServerSetDlg1M>,
                            kServerSetOutlets, iCount(kServerSetOutlets)) &&
           bQVRegisterClass("PopupDlg", "QVSubWindow", &QVFactory<PopupDlg>, nullptr, 0) &&
           bQVRegisterClass("PopupDlg1M", "PopupDlg", &QVFactory<PopupDlg1M>, kPopupOutlets,
                            iCount(kPopupOutlets)) &&
           bOutputRegisterAdminClasses();
}
