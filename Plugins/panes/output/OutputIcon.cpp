// The icons of the Output dialogs.

#include "OutputIcon.h"

#include "AppKit/NSImage.h"
#include "panekit/QVIcons.h"

namespace {

// Kinds 0 to 5 are the job-management pictures ("Jobmanagement" "_" what); 6 to 9 the on and
// off states of authentication and account track.
const OutputIconSpec kOutputIcons[] = {
    {"Jobmanagement_print", "JobManage/", 0x49434E55},
    {"Jobmanagement_Secure", "JobManage/", 0x49434E57},
    {"Jobmanagement_HDD", "JobManage/", 0x49434E53},
    {"Jobmanagement_p_HDD", "JobManage/", 0x49434E54},
    {"Jobmanagement_Temporary", "JobManage/", 0x49434E58},
    {"Jobmanagement_Proof", "JobManage/", 0x49434E56},
    {"Authentication_on", "Authentication/", 0x49434E84},
    {"Account_on", "AccountTrack/", 0x49434E88},
    {"Authentication_off", "Authentication/", 0x49434E83},
    {"Account_off", "AccountTrack/", 0x49434E87},
};

constexpr int kOutputIconCount = static_cast<int>(sizeof kOutputIcons / sizeof kOutputIcons[0]);

} // namespace

const OutputIconSpec* pOutputIconSpec(int iconKind)
{
    if (iconKind < 0 || iconKind >= kOutputIconCount)
        return nullptr;
    return &kOutputIcons[iconKind];
}

void DrawOutputIconArgument(QVSession session, NSView* control, int iconKind)
{
    (void)session;
    if (!control)
        return;
    // No name, no folder and code 0 ask for no image, which clears the icon.
    const OutputIconSpec* spec = pOutputIconSpec(iconKind);
    CFOwned<CFStringRef> name(spec ? CFStringCreateWithCString(nullptr, spec->imageName,
                                                               kCFStringEncodingUTF8)
                                   : nullptr);
    CFOwned<CFStringRef> subFolder(spec ? CFStringCreateWithCString(nullptr, spec->subFolder,
                                                                    kCFStringEncodingUTF8)
                                        : nullptr);
    NSImage* image = GetIconRefArgument(name.get(), spec ? CFSTR("pv/") : nullptr,
                                        subFolder.get(), spec ? spec->fallbackCode : 0);
    CCControlSetIcon(control, image);
    NSReleaseAndClear(image);
}
