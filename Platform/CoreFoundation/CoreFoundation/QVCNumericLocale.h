#pragma once
// QVCNumericLocale: the C locale's numbers on the calling thread for the life of the object.

#include <clocale>

// While it lives, printf, scanf and strtod on this thread write and read "0.5" whatever locale
// the process has set with setlocale: files, job streams and the printer take no decimal
// comma. Scopes nest; each costs one uselocale call on entry and one on exit. Any thread.
class QVCNumericLocale
{
public:
    QVCNumericLocale();
    ~QVCNumericLocale();
    QVCNumericLocale(const QVCNumericLocale&) = delete;
    QVCNumericLocale& operator=(const QVCNumericLocale&) = delete;

private:
    locale_t mPrevious;  // 0 when no C locale could be made: the thread's locale stays
};
