// The one scan of a line for the line pass's texts.
#include "psToQVZelPS/LineScan.h"

#include <cstring>

LineScan::LineScan(const char* line, const LineScanPlan& plan) : line_(line)
{
    vScan(plan);
}

void LineScan::vScanForEveryText() const
{
    vScan(kAllLineTextsPlan);
}

// strcspn stops at every anchor byte and at the NUL; at each anchor only the texts found
// through that byte are compared, each where its anchor would stand. strncmp ends at the NUL,
// so no comparison reads past the line.
void LineScan::vScan(const LineScanPlan& plan) const
{
    using line_scan_detail::kTexts;
    using line_scan_detail::kTextsByAnchor;
    const LineTextSet wanted = plan.texts & ~scanned_;
    LineTextSet found = 0;
    size_t at = 0;
    for (;;) {
        at += std::strcspn(line_ + at, plan.anchors);
        const unsigned char byte = static_cast<unsigned char>(line_[at]);
        if (byte == '\0')
            break;
        LineTextSet candidates = kTextsByAnchor[byte] & wanted & ~found;
        while (candidates != 0) {
            const unsigned index = static_cast<unsigned>(__builtin_ctzll(candidates));
            candidates &= candidates - 1;
            const line_scan_detail::TextEntry& entry = kTexts[index];
            if (at >= entry.anchorOffset &&
                std::strncmp(line_ + at - entry.anchorOffset, entry.text, entry.length) == 0)
                found |= LineTextSet{1} << index;
        }
        ++at;
    }
    length_ = at;
    scanned_ |= wanted;
    found_ |= found;
}
