// Turning the five values a printer reports for a tray into one PPD choice.

#include "TrUtil.h"

#include "TrayMibLog.h"
#include "panekit/QVPPD.h"

namespace {

// +1 for an equal value, 0 for a row value of "any", -1 otherwise. Equality comes first, so a
// row value of -1 matches a device value of -1.
int iFieldScore(int32_t row, int32_t device)
{
    if (row == device)
        return 1;
    return row < 0 ? 0 : -1;
}

} // namespace

bool TrUtilFindOptionKey(TrSpec* spec, int32_t mediaType, int32_t mediaColor, int32_t mediaHole,
                         int32_t mediaWeight, int32_t secondSide, CFStringRef* outKey, int debug)
{
    if (!spec || !spec->hasPPDKey || !spec->ppd)
        return false;
    int best = -100;
    bool found = false;
    CFStringRef chosen = nullptr;
    for (int64_t i = 0; i < spec->keyCount; ++i) {
        const TrKeyItem& row = spec->keyTable[i];
        int score = iFieldScore(row.mediaType, mediaType) +
                    iFieldScore(row.mediaColor, mediaColor) +
                    iFieldScore(row.mediaHole, mediaHole) +
                    iFieldScore(row.mediaWeight, mediaWeight) +
                    iFieldScore(row.secondSide, secondSide);
        if (score <= best)
            continue;
        // The best row decides, even when its key is no choice of the PPD: a lower row
        // that happens to be valid would name paper the printer did not report. found tells
        // that some better row on the way was valid and stays so; callers look at the key.
        best = score;
        bool valid = PPDUIOptionKeyToIndex(spec->ppd, row.key) >= 0;
        found = found || valid;
        chosen = valid ? row.key : nullptr;
        if (debug == 1)
            vTrayMibLog("found %s(MatchNum = %d)", sTrayLogText(chosen).c_str(), score);
    }
    if (outKey)
        *outKey = chosen;
    if (debug == 1)
        vTrayMibLog("----------found Option >>>%s<<<----------", sTrayLogText(chosen).c_str());
    return found;
}

CFStringRef CreateSecondSideAddValueStr(CFStringRef paperKey, CFStringRef matchedKey, TrSpec* spec)
{
    if (!paperKey || !matchedKey || !spec)
        return nullptr;
    CFOwned<CFStringRef> candidate;
    if (CFStringHasSuffix(paperKey, CFSTR("_2nd")))
        candidate.reset(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@_2nd"), matchedKey));
    else
        candidate = CFOwned<CFStringRef>::retain(matchedKey);
    if (candidate && PPDUIOptionKeyToIndex(spec->ppd, candidate.get()) >= 0)
        return candidate.release();
    return CFSTR("NoSetting");
}
