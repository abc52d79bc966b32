// The C locale's numbers on one thread, for text that must not depend on the user's locale.
#include "CoreFoundation/QVCNumericLocale.h"

namespace {

// Made once and kept for the life of the process: making a locale reads locale data, while
// switching to one is cheap.
locale_t cNumericLocale()
{
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace

QVCNumericLocale::QVCNumericLocale()
    : mPrevious(cNumericLocale() ? uselocale(cNumericLocale()) : static_cast<locale_t>(0))
{
}

QVCNumericLocale::~QVCNumericLocale()
{
    if (mPrevious)
        uselocale(mPrevious);
}
