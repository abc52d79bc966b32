#pragma once
// Texts with arguments, above all translated ones. A translation is a format written by a
// translator, so it is filled from a typed list of arguments and never from C varargs: a
// conversion that names an argument that is not there, or one of another kind, stays in the
// text as written and reads nothing. Numbers are written in the C locale, whatever the user's
// LC_NUMERIC says ("12.5", never "12,5").
//
//   conversion                         argument
//   %d %i %ld %li %lld %lli            integer
//   %u %lu %llu                        integer that is not negative
//   %f %lf                             number
//   %@                                 text
//   %n$d, %n$@, ... (n from 1)         argument n, in any of the forms above
//   %%                                 a "%"
//
// Integer and number conversions take the flags "-", "+", " " and "0", a width and a
// precision (".n") of at most two digits each; %@ takes none of them. Conversions without a
// position take the arguments in order, each one the next (also when it stays as written).

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// One argument. The text is borrowed for the call; a NULL text writes nothing.
struct QVFormatArgument
{
    enum class Kind
    {
        Integer,
        Number,
        Text
    };
    Kind kind;
    long long integer;
    double number;
    CFStringRef text;
};

inline QVFormatArgument QVFormatInteger(long long value)
{
    return {QVFormatArgument::Kind::Integer, value, 0, nullptr};
}
inline QVFormatArgument QVFormatNumber(double value)
{
    return {QVFormatArgument::Kind::Number, 0, value, nullptr};
}
inline QVFormatArgument QVFormatText(CFStringRef text)
{
    return {QVFormatArgument::Kind::Text, 0, 0, text};
}

// The format filled with count arguments (+1); NULL for a NULL format. arguments may be NULL
// when count is 0. Any thread.
PANEKIT_API CFStringRef cfQVCreateFormattedText(CFStringRef format,
                                                const QVFormatArgument* arguments, int count);

// The key's text in the session's table ("Core": panekit's own), filled as above (+1); NULL
// when the table has no text for the key, so that the caller shows nothing. Main thread.
PANEKIT_API CFStringRef cfQVCopyLocalizedFormattedText(QVSession session, CFStringRef key,
                                                       CFStringRef table,
                                                       const QVFormatArgument* arguments,
                                                       int count);
