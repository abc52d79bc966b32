// The preview flags of a row and the row icons.

#include "ListEditPreview.h"

#include "AppKit/NSImage.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVIcons.h"

namespace {

// NULL equals nothing, so a missing key falls through the comparisons below. Case is ignored:
// "same" equals "Same".
bool bIs(CFStringRef value, CFStringRef expected)
{
    return value &&
           CFStringCompare(value, expected, kCFCompareCaseInsensitive) == kCFCompareEqualTo;
}

// The body rows' pictures, and the codes of the system icons in their place.
const CFStringRef kDuplexIcon = CFSTR("body_duplex");
const CFStringRef kSimplexIcon = CFSTR("body_simplex");
const CFStringRef kBlankIcon = CFSTR("body_brank");
constexpr FourCharCode kDuplexCode = 0x49434E98;
constexpr FourCharCode kSimplexCode = 0x49434E97;
constexpr FourCharCode kBlankCode = 0x49434E96;

// Writes the code only on a match; for another print type or NULL it returns nullptr and the
// caller's code stays at its starting 0.
CFStringRef cfSided(CFStringRef printType, FourCharCode* code)
{
    if (bIs(printType, CFSTR("Double"))) {
        *code = kDuplexCode;
        return kDuplexIcon;
    }
    if (bIs(printType, CFSTR("Single"))) {
        *code = kSimplexCode;
        return kSimplexIcon;
    }
    return nullptr;
}

} // namespace

void _SetPunchOption(CFStringRef word, _PaperViewInfoBlock* preview)
{
    if (preview)
        bPaperViewPunchOption(word, &preview->iPunchOption);
}

void _SetStapleOption(CFStringRef word, _PaperViewInfoBlock* preview)
{
    if (preview)
        bPaperViewStapleOption(word, &preview->iStapleOption);
}

int GetListEditPaperViewInfo(const _ListDetailTable* row, const _ListMainTable* list,
                             const _ListEditPaperViewTable* paperView, _PaperViewInfoBlock* preview,
                             uint8_t* isBody)
{
    if (!row || !preview || !paperView)
        return -50;
    preview->bBlank = 0;
    // The job's values are the starting point, so the parts below write only what the row changes,
    // and a body row can return with them as they are.
    preview->bDuplex = paperView->bDuplex;
    preview->bPunch = paperView->bPunch;
    preview->iPunchOption = paperView->iPunchOption;
    preview->bStaple = paperView->bStaple;
    preview->iStapleOption = paperView->iStapleOption;
    // Rows are told apart by start page, not by position, as only the single record is passed in.
    // A conflicting row counts as a body row whatever its page.
    bool body = row->conflict || row->startPage >= kLeafwiseLastBodyStartPage ||
                row->startPage == kLeafwiseFirstBodyStartPage;
    if (isBody)
        *isBody = body ? 1 : 0;
    if (body)
        return 0;

    CFStringRef printType = row->keys[kLeafwisePrintType];
    // "Same", a missing key or an unknown word matches none of these and keeps the job's duplex
    // flag.
    if (bIs(printType, CFSTR("Single"))) {
        preview->bDuplex = 0;
    } else if (bIs(printType, CFSTR("Double"))) {
        preview->bDuplex = 1;
    } else if (bIs(printType, CFSTR("Blank"))) {
        preview->bBlank = 1;
        preview->bDuplex = 0;
    }

    // Punch "On" takes the row's word while the job punches, else the list's holes.
    CFStringRef punch = row->keys[kLeafwisePunch];
    if (bIs(punch, CFSTR("Same"))) {
        preview->iPunchOption = paperView->iPunchOption;
    } else if (bIs(punch, CFSTR("Off"))) {
        preview->iPunchOption = 0;
    } else if (bIs(punch, CFSTR("On"))) {
        // Example: with a job that does not punch and a list option of "3Holes", the option
        // becomes 2 and the flag below is raised. While the job punches, "On" is not one of the
        // known punch words, so the job's option copied above stays.
        _SetPunchOption(paperView->bPunch ? punch : (list ? list->punchOption : nullptr), preview);
    }
    // A row that punches needs the flag even if the job does not. The flag is only raised here, so
    // "Off" shows itself through an option of 0.
    if (preview->iPunchOption != 0)
        preview->bPunch = 1;

    // Staple "Off" takes the staples away and leaves the job's flag as it is.
    CFStringRef staple = row->keys[kLeafwiseStaple];
    if (bIs(staple, CFSTR("Same"))) {
        preview->iStapleOption = paperView->iStapleOption;
    } else if (bIs(staple, CFSTR("Off"))) {
        preview->iStapleOption = 0;
        return 0;
    } else {
        // Only "On" in a job without staples is looked up in the list. Another word goes in
        // itself, so a row that names its staple, such as "2Staples", gets that one (3).
        bool fromList = bIs(staple, CFSTR("On")) && !paperView->bStaple;
        _SetStapleOption(fromList ? (list ? list->stapleOption : nullptr) : staple, preview);
    }
    if (preview->iStapleOption != 0)
        preview->bStaple = 1;
    return 0;
}

CFStringRef getImageIconName_ListEdit(_LeafWisePluginContextBlock* context, int64_t row,
                                      CFStringRef* folder, FourCharCode* fallbackCode)
{
    *folder = nullptr;
    *fallbackCode = 0;
    _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    int64_t count =
        rows ? context->listEditDialogDetailListCount[context->listEditDialogListIndex] : 0;
    if (row < 0 || row >= count)
        return nullptr;
    // Tested before the kind of row, so a conflict shows on body rows too. The folder stays NULL,
    // as only the names returned at the end go with "pp/".
    if (rows[row].conflict)
        return CFSTR("Warning");
    CFStringRef name = nullptr;
    FourCharCode code = 0;
    if (row == 0 || row == count - 1) {
        CFStringRef duplex = nullptr;
        if (PDECustomGetJobTicketPPDDict(context->QVSession, CFSTR("QVDuplex"), &duplex) != 0)
            return nullptr;
        name = bIs(duplex, CFSTR("Double")) ? kDuplexIcon : kSimplexIcon;
        code = bIs(duplex, CFSTR("Double")) ? kDuplexCode : kSimplexCode;
    } else {
        CFStringRef printType = rows[row].keys[kLeafwisePrintType];
        if (bIs(printType, CFSTR("Blank"))) {
            name = kBlankIcon;
            code = kBlankCode;
        } else {
            // "Same" is resolved through row 0's key, so with "Double" there the page row gets the
            // duplex picture. A type that is neither "Double" nor "Single" leaves the name NULL
            // and both outputs cleared.
            name = cfSided(bIs(printType, CFSTR("Same")) ? rows[0].keys[kLeafwisePrintType]
                                                         : printType,
                           &code);
        }
    }
    if (name) {
        *folder = CFSTR("pp/");
        *fallbackCode = code;
    }
    return name;
}

NSImage* GetImageIcon(_LeafWisePluginContextBlock* context, int64_t row, int kind)
{
    if (!context)
        return nullptr;
    if (kind == 0) {
        // Here row is a list index. Its range is tested before the table is read, so an index of
        // 10 gives no image.
        bool conflicting = context->mainDialogListNameTable && row >= 0 &&
                           row < kLeafwiseListCount &&
                           context->mainDialogListNameTable[row].conflict;
        return conflicting ? GetIconRefArgument(CFSTR("X_Hint_L"), nullptr, nullptr, 0) : nullptr;
    }
    if (kind != 1)
        return nullptr;
    CFStringRef folder = nullptr;
    FourCharCode code = 0;
    CFStringRef name = getImageIconName_ListEdit(context, row, &folder, &code);
    return name ? GetIconRefArgument(name, folder, nullptr, code) : nullptr;
}
