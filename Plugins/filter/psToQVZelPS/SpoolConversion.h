#pragma once
// The second pass of a spooled job: spool file A (closed) becomes the job stream on
// standard output.

#include <cups/cups.h>

#include "psToQVZelPS/DSCPages.h"

enum class ConversionResult {
    kDone,
    kFatal, // a "<FATAL>" condition: the job is lost and must fail
};

// Hands the text of a "<FATAL>" condition to vDebugMessage; kFatal, for the conversion to
// return.
ConversionResult eFatal(const char* text);

// Opens the spool file at path (NULL when not spooling) for reading into input; false after
// the "<FATAL>" text of a file that cannot be opened went to vDebugMessage.
bool bOpenSpoolInput(const char* path, SpoolStream* input);

// Chooses and runs the conversion: booklet, poster, or N-up with inserted sheets; a CUPS
// banner page is copied out as spooled.
ConversionResult eConvertSpooledJob(int num_options, cups_option_t* options, int bookletCode,
                                    int posterCode);

// Copies spool file A to standard output line by line; false when it cannot be opened.
bool bCopySpoolFileAToOutput();
