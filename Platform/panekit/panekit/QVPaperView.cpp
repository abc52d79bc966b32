// The paper-layout preview: flags from the job and the picture of the sheet.

#include "panekit/QVPaperView.h"

#include <algorithm>

#include "AppKit/NSImage.h"
#include "CoreGraphics/CoreGraphics.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPictures.h"

namespace {

// Draws a small grey-scale picture of a printed sheet into an image view, from a record of flags
// that the dialog fills or the job's settings supply. The record must be initialized before
// updates, and the picture control set after that, since initializing clears it. An update
// optionally reloads the flags, paints a bitmap and hands it to the control as an image. The word
// tables turn setting words into the option numbers that the drawing code switches on. Finalizing
// empties the record, so later updates answer -50 until it is initialized again.
struct Word
{
    CFStringRef word;
    int32_t option;
};

const Word kPunchWords[] = {
    {CFSTR("2holes"), 1},
    {CFSTR("3holes"), 2},
    {CFSTR("4holes"), 3},
};
const Word kStapleWords[] = {
    {CFSTR("1StapleLeft"), 1},
    {CFSTR("1StapleRight"), 2},
    {CFSTR("2Staples"), 3},
    {CFSTR("1StapleZeroLeft"), 4},
};

// A missing string equals nothing, not even another missing one, so an absent job setting reads as
// off.
bool bSame(CFStringRef a, CFStringRef b)
{
    return a && b && CFStringCompare(a, b, kCFCompareCaseInsensitive) == kCFCompareEqualTo;
}

// On a miss *out stays untouched, so callers set their default first. A null out just asks whether
// the word is known.
template <size_t N>
bool bLookUp(const Word (&words)[N], CFStringRef word, int32_t* out)
{
    for (const Word& entry : words) {
        if (bSame(entry.word, word)) {
            if (out)
                *out = entry.option;
            return true;
        }
    }
    return false;
}

CFStringRef cfJob(QVSession session, CFStringRef key)
{
    CFStringRef value = nullptr;
    return PDECustomGetJobTicketPPDDict(session, key, &value) == 0 ? value : nullptr;
}

void vTakeJobFlags(_PaperViewInfoBlock* record)
{
    QVSession session = record->session;
    CFStringRef duplex = cfJob(session, CFSTR("QVDuplex"));
    // The comparison with Double ignores case, but the Booklet prefix must match exactly.
    record->bDuplex = bSame(duplex, CFSTR("Double")) ||
                      (duplex && CFStringHasPrefix(duplex, CFSTR("Booklet")));
    record->bBlank = 0;
    record->bPunch = bSame(cfJob(session, CFSTR("PunchSet")), CFSTR("True"));
    // Cleared before the lookup, so an unknown word cannot leave the previous job's option in the
    // record.
    record->iPunchOption = 0;
    if (record->bPunch)
        bLookUp(kPunchWords, cfJob(session, CFSTR("PunchOption")), &record->iPunchOption);
    record->bStaple = bSame(cfJob(session, CFSTR("StapleSet")), CFSTR("True"));
    record->iStapleOption = 0;
    if (record->bStaple)
        bLookUp(kStapleWords, cfJob(session, CFSTR("StapleOption")), &record->iStapleOption);
}

void vFill(CGContextRef bitmap, double x, double y, double width, double height, double grey)
{
    CGContextSetRGBFillColor(bitmap, grey, grey, grey, 1);
    CGContextFillRect(bitmap, CGRectMake(x, y, width, height));
}

// The sheet on a light ground: the back sheet of a duplex job behind it, lines of print, the
// staples at the top and the holes along the left edge.
void vDraw(CGContextRef bitmap, const _PaperViewInfoBlock& record, double width, double height)
{
    // The origin is at the bottom left and y grows upwards. Later fills cover earlier ones, so the
    // order runs from ground to back sheet, front sheet, print and marks.
    vFill(bitmap, 0, 0, width, height, 0.85);
    double sheetW = width * 0.6;
    double sheetH = height * 0.7;
    double x = (width - sheetW) / 2;
    double y = (height - sheetH) / 2;
    // Shifted right and down, so that only a strip of it shows past the front sheet.
    if (record.bDuplex)
        vFill(bitmap, x + width * 0.05, y - height * 0.05, sheetW, sheetH, 0.7);
    vFill(bitmap, x, y, sheetW, sheetH, 1.0);
    if (!record.bBlank) {
        // Lines run from 85% of the sheet height down in steps of 10% while above 10%, which gives
        // eight, the last at 15%.
        for (double line = y + sheetH * 0.85; line > y + sheetH * 0.1; line -= sheetH * 0.1)
            vFill(bitmap, x + sheetW * 0.2, line, sheetW * 0.7, sheetH * 0.03, 0.6);
    }
    double top = y + sheetH;
    // Staples and holes scale with the sheet: a 200 wide picture has a sheet of 120 and a mark of
    // 9.6. The minimum of 2 keeps them visible in tiny pictures.
    double mark = std::max(2.0, sheetW * 0.08);
    switch (record.bStaple ? record.iStapleOption : 0) {
    case 1:
        vFill(bitmap, x + mark, top - 2 * mark, mark / 2, mark, 0.1);
        break;
    case 2:
        vFill(bitmap, x + sheetW - 1.5 * mark, top - 2 * mark, mark / 2, mark, 0.1);
        break;
    // Both staples sit on the left edge, one near the top and one near the bottom.
    case 3:
        vFill(bitmap, x + mark, top - 3 * mark, mark / 2, mark, 0.1);
        vFill(bitmap, x + mark, y + 2 * mark, mark / 2, mark, 0.1);
        break;
    // The flat staple is wider than high, unlike the upright ones above.
    case 4:
        vFill(bitmap, x + mark, top - 1.5 * mark, mark, mark / 2, 0.1);
        break;
    default:
        break;
    }
    // Option n means n + 1 holes. Option 2 gives three, centred at 1/4, 2/4 and 3/4 of the sheet
    // height.
    int holes = record.bPunch && record.iPunchOption > 0 ? record.iPunchOption + 1 : 0;
    for (int hole = 0; hole < holes; ++hole) {
        double centre = y + sheetH * (hole + 1) / (holes + 1);
        vFill(bitmap, x + mark / 2, centre - mark / 4, mark / 2, mark / 2, 0.2);
    }
}

} // namespace

bool bPaperViewPunchOption(CFStringRef word, int32_t* out)
{
    return bLookUp(kPunchWords, word, out);
}

bool bPaperViewStapleOption(CFStringRef word, int32_t* out)
{
    return bLookUp(kStapleWords, word, out);
}

OSStatus PaperViewInitializeArgument(_PaperViewInfoBlock* record, QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!record || !session)
        return -50;
    *record = _PaperViewInfoBlock{};
    record->session = session;
    return 0;
}

OSStatus PaperViewUpdate(_PaperViewInfoBlock* record, int redraw)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!record || !record->session)
        return -50;
    // Without redraw the flags stay as the dialog set them, including a blank sheet, which the
    // job's settings never produce.
    if (redraw)
        vTakeJobFlags(record);
    NSImageView* picture = record->paperLayoutPict;
    if (!picture)
        return 0;
    NSRect frame = picture->frame();
    // A bitmap needs at least one pixel each way, and the upper limit bounds its memory. A larger
    // control gets a picture of at most 1024 by 1024.
    double width = std::clamp(frame.size.width, 1.0, 1024.0);
    double height = std::clamp(frame.size.height, 1.0, 1024.0);
    CGOwned<CGColorSpaceRef> rgb(CGColorSpaceCreateDeviceRGB());
    CGOwned<CGContextRef> bitmap(CGBitmapContextCreate(nullptr, static_cast<size_t>(width),
                                                       static_cast<size_t>(height), 8, 0, rgb.get(),
                                                       kCGImageAlphaPremultipliedLast));
    if (!bitmap)
        return 0;
    vDraw(bitmap.get(), *record, width, height);
    CGOwned<CGImageRef> image(CGBitmapContextCreateImage(bitmap.get()));
    NSImage* shown = CreateNSImageFromCGImage(image.get());
    picture->setImage(shown);
    // Drops the reference from the Create call, as the image view keeps its own.
    if (shown)
        shown->release();
    ++record->drawCount;
    return 0;
}

void PaperViewFinalize(_PaperViewInfoBlock* record)
{
    QV_REQUIRE_MAIN_THREAD();
    if (!record)
        return;
    // Must come before the record is cleared, which loses the pointer to the control.
    if (record->paperLayoutPict)
        record->paperLayoutPict->setImage(nullptr);
    *record = _PaperViewInfoBlock{};
}
