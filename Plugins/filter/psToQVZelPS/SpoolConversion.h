#pragma once
// The second pass of a spooled job: spool file A (closed) becomes the job stream on
// standard output.

#include <cups/cups.h>

enum class ConversionResult {
    kDone,
    kFatal, // a "<FATAL>" condition: the job is lost and must fail
};

// Hands the text of a "<FATAL>" condition to vDebugMessage; kFatal, for the conversion to
// return.
ConversionResult eFatal(const char* text);

// Chooses and runs the conversion: booklet, poster, or N-up with inserted sheets; a CUPS
// banner page is copied out as spooled.
ConversionResult eConvertSpooledJob(int num_options, cups_option_t* options, int bookletCode,
                                    int posterCode);

// Copies spool file A to standard output line by line; false when it cannot be opened.
bool bCopySpoolFileAToOutput();
