// The tray context's property codes: which spec, tray option, PPD keyword and section key
// each code names.

#include "TrContext.h"

namespace {

// Ties each property code to a TrContext member, a TrListItem member, a PPD keyword and a section
// key, held in one table. The lookups by code search that table and turn an unknown code into
// NULL, so callers can test a single pointer. The value setter works on the options these lookups
// hand out and exchanges the reference that an option holds.
struct PropertyRow
{
    FourCharCode code;
    const char* keyword;
    CFStringRef sectionKey;
    TrSpec TrContext::*spec;
    TrOption TrListItem::*option;
};

const PropertyRow* pRowForCode(FourCharCode code)
{
    static const PropertyRow kRows[] = {
        {kTrPropertyInputSlot, "QVInputSlot", CFSTR("InputSlot"), &TrContext::specInputSlot,
         &TrListItem::optInputSlot},
        {kTrPropertyMediaType, "MediaType", CFSTR("MediaType"), &TrContext::specMediaType,
         &TrListItem::optMediaType},
        {kTrPropertyMediaColor, "QVMediaColor", CFSTR("MediaColor"), &TrContext::specMediaColor,
         &TrListItem::optMediaColor},
        {kTrPropertyMediaHole, "Prepunched", CFSTR("MediaHole"), &TrContext::specMediaHole,
         &TrListItem::optMediaHole},
        {kTrPropertyMediaWeight, "QVMediaWeight", CFSTR("MediaWeight"),
         &TrContext::specMediaWeight, &TrListItem::optMediaWeight},
        {kTrPropertySecondSide, "MediaPreprinted", CFSTR("SecondSide"),
         &TrContext::specSecondSide, &TrListItem::optSecondSide},
    };
    for (const PropertyRow& row : kRows) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

} // namespace

TrSpec* pTrSpecForCode(TrContext* context, FourCharCode code)
{
    const PropertyRow* row = pRowForCode(code);
    // The row holds a pointer to member, not an address, so the one static table serves whichever
    // context is passed in.
    return context && row ? &(context->*(row->spec)) : nullptr;
}

TrOption* pTrOptionForCode(TrListItem* item, FourCharCode code)
{
    const PropertyRow* row = pRowForCode(code);
    return item && row ? &(item->*(row->option)) : nullptr;
}

const char* sTrPPDKeywordForCode(FourCharCode code)
{
    const PropertyRow* row = pRowForCode(code);
    return row ? row->keyword : nullptr;
}

CFStringRef cfTrSectionKeyForCode(FourCharCode code)
{
    const PropertyRow* row = pRowForCode(code);
    return row ? row->sectionKey : nullptr;
}

void vTrOptionSetValue(TrOption* option, CFStringRef value)
{
    if (!option)
        return;
    // The new value is retained before the old one is released. If both are the same string and
    // the option holds its last reference, the opposite order would free it before it is stored.
    if (value)
        CFRetain(value);
    CFStringRef old = option->value;
    option->value = value;
    if (old)
        CFRelease(old);
}
