// Registering the Output bundle's classes.

#include "OutputRegistration.h"

#include <cstring>
#include <vector>

#include "OutputDetailSetDlg.h"
#include "OutputDetailView.h"
#include "OutputMain1MP.h"
#include "OutputMainPlugin.h"
#include "OutputPlugin.h"
#include "SecurePrintDlg1M.h"
#include "SecurePrintDlg1P.h"
#include "SecurePrintDlg2M.h"
#include "panekit/QVOutletTable.h"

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
const int kOutputPluginAllOutletCount =
    static_cast<int>(sizeof kOutputPluginAllOutlets / sizeof kOutputPluginAllOutlets[0]);

namespace {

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

const QVOutletEntry kDetailViewOutlets[] = {
    QV_OUTLET(OutputDetailView, oDetailInfoListView),
};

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

const QVOutletEntry kSecure1MOutlets[] = {
    SECURE_ID_AND_KEY(SecurePrintDlg1M),
    QV_OUTLET(SecurePrintDlg1M, oDoNotShowDialogCheckBox),
};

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

template <size_t N>
constexpr int iCount(const QVOutletEntry (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

bool bOutputRegisterClasses(const char* const* pluginOutletNames, int count)
{
    std::vector<QVOutletEntry> pluginOutlets;
    for (int i = 0; i < count; ++i) {
        const QVOutletEntry* found = nullptr;
        for (const QVOutletEntry& entry : kOutputPluginAllOutlets) {
            if (pluginOutletNames[i] && std::strcmp(entry.name, pluginOutletNames[i]) == 0)
                found = &entry;
        }
        if (!found)
            return false;
        pluginOutlets.push_back(*found);
    }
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
                            kSecure2MOutlets, iCount(kSecure2MOutlets));
}
