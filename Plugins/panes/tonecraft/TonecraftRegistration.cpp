// Registering the Tonecraft bundle's classes.

#include "TonecraftRegistration.h"

#include "ImageDetailView1.h"
#include "ImageDetailView2.h"
#include "ImageMain1MP.h"
#include "ImageMain2M.h"
#include "ImageMain3M.h"
#include "ImageMain4M.h"
#include "ImageMainPlugin.h"
#include "ImagePlugin.h"
#include "panekit/QVOutletTable.h"

namespace {

// The dialogs' outlets join when their classes are in the bundle.
const QVOutletEntry kPluginOutlets[] = {
    QV_OUTLET(ImagePlugin, oTonecraft1MP), QV_OUTLET(ImagePlugin, oTonecraft2M),
    QV_OUTLET(ImagePlugin, oTonecraft3M),  QV_OUTLET(ImagePlugin, oTonecraft4M),
    QV_OUTLET(ImagePlugin, oDetailInfo1),  QV_OUTLET(ImagePlugin, oDetailInfo2),
};

const QVOutletEntry kMain1MPOutlets[] = {
    QV_OUTLET(ImageMain1MP, oColorModeCUPSPopupList),
    QV_OUTLET(ImageMain1MP, oColorModePopupList),
    QV_OUTLET(ImageMain1MP, oOrgImagePopupList),
    QV_OUTLET(ImageMain1MP, oAdvancedSettingButton),
    QV_OUTLET(ImageMain1MP, oColorModeLabelText),
    QV_OUTLET(ImageMain1MP, oOrgImageLabelText),
    QV_OUTLET(ImageMain1MP, oColorModeLabelIcon),
    QV_OUTLET(ImageMain1MP, oColorModePopupIcon),
    QV_OUTLET(ImageMain1MP, oOrgImageLabelIcon),
    QV_OUTLET(ImageMain1MP, oOrgImagePopupIcon),
};

const QVOutletEntry kMain2MOutlets[] = {
    QV_OUTLET(ImageMain2M, oSmoothingPopupList), QV_OUTLET(ImageMain2M, oDensityPopupList),
    QV_OUTLET(ImageMain2M, oTonerSaveCheckBox),  QV_OUTLET(ImageMain2M, oDraftPrintCheckBox),
    QV_OUTLET(ImageMain2M, oAdvancedSettingButton),
    QV_OUTLET(ImageMain2M, oSmoothingLabelText), QV_OUTLET(ImageMain2M, oDensityLabelText),
    QV_OUTLET(ImageMain2M, oSmoothingLabelIcon), QV_OUTLET(ImageMain2M, oSmoothingPopupIcon),
    QV_OUTLET(ImageMain2M, oDensityLabelIcon),   QV_OUTLET(ImageMain2M, oDensityPopupIcon),
    QV_OUTLET(ImageMain2M, oTonerSaveIcon),      QV_OUTLET(ImageMain2M, oDraftPrintIcon),
};

const QVOutletEntry kMain3MOutlets[] = {
    QV_OUTLET(ImageMain3M, oColorModeCUPSPopupList),
    QV_OUTLET(ImageMain3M, oColorModePopupList),
    QV_OUTLET(ImageMain3M, oGlossyModeCheckBox),
    QV_OUTLET(ImageMain3M, oTonerSaveCheckBox),
    QV_OUTLET(ImageMain3M, oPoint4CharacterCheckBox),
    QV_OUTLET(ImageMain3M, oDiminBarcodeCheckBox),
    QV_OUTLET(ImageMain3M, oAutoTrappingCheckBox),
    QV_OUTLET(ImageMain3M, oOrgImagePopupList),
    QV_OUTLET(ImageMain3M, oBlackOverPrintPopupList),
    QV_OUTLET(ImageMain3M, oAdvancedSettingButton),
    QV_OUTLET(ImageMain3M, oQualityAdjustmentButton),
    QV_OUTLET(ImageMain3M, oColorModeLabelText),
    QV_OUTLET(ImageMain3M, oOrgImageLabelText),
    QV_OUTLET(ImageMain3M, oBlackOverPrintLabelText),
};

const QVOutletEntry kMain4MOutlets[] = {
    QV_OUTLET(ImageMain4M, oResolutionPopupList),
    QV_OUTLET(ImageMain4M, oResolutionLabelText),
    QV_OUTLET(ImageMain4M, oMainTab),
};

const QVOutletEntry kDetailView1Outlets[] = {
    QV_OUTLET(ImageDetailView1, oInfoSettingGroup),
    QV_OUTLET(ImageDetailView1, oInfoSettingPicture),
};

const QVOutletEntry kDetailView2Outlets[] = {
    QV_OUTLET(ImageDetailView2, oInfoSettingListView),
};

template <size_t N>
constexpr int iCount(const QVOutletEntry (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

bool bTonecraftRegisterClasses()
{
    return bQVRegisterClass("ImageMainPlugin", "QVMainPlugIn", &QVFactory<ImageMainPlugin>,
                            nullptr, 0) &&
           bQVRegisterClass("ImageCoreView", "CorePDE", &QVFactory<ImageCoreView>, nullptr, 0) &&
           bQVRegisterClass("ImagePlugin", "QVPlugin", &QVFactory<ImagePlugin>, kPluginOutlets,
                            iCount(kPluginOutlets)) &&
           bQVRegisterClass("ImageMain", "QVPaneView", &QVFactory<ImageMain>, nullptr, 0) &&
           bQVRegisterClass("ImageMain1MP", "ImageMain", &QVFactory<ImageMain1MP>,
                            kMain1MPOutlets, iCount(kMain1MPOutlets)) &&
           bQVRegisterClass("ImageMain2M", "ImageMain", &QVFactory<ImageMain2M>, kMain2MOutlets,
                            iCount(kMain2MOutlets)) &&
           bQVRegisterClass("ImageMain3M", "ImageMain", &QVFactory<ImageMain3M>, kMain3MOutlets,
                            iCount(kMain3MOutlets)) &&
           bQVRegisterClass("ImageMain4M", "ImageMain3M", &QVFactory<ImageMain4M>,
                            kMain4MOutlets, iCount(kMain4MOutlets)) &&
           bQVRegisterClass("ImageDetailView1", "QVDetailView", &QVFactory<ImageDetailView1>,
                            kDetailView1Outlets, iCount(kDetailView1Outlets)) &&
           bQVRegisterClass("ImageDetailView2", "QVDetailView", &QVFactory<ImageDetailView2>,
                            kDetailView2Outlets, iCount(kDetailView2Outlets));
}
