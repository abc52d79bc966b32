#pragma once
// psToQVZelPS job-id user title copies options [file]: the CUPS filter's run from arguments to
// exit status. Exit 1 for a wrong argument count, a document that cannot be opened, a PPD
// that cannot be opened, a failed fork, a spool file that cannot be written and a fatal
// conversion; 0 otherwise. Every failure also writes a CUPS "ERROR:" line to stderr.

#include <cstdio>

#include <cups/cups.h>

int iFilterMain(int argc, char** argv);

// Steps 8 and 9 of a run: every line of the document through the pass (binary sections
// byte for byte), then the end-of-job lines when the filter framed the job itself.
void vRunLinePass(FILE* document, int num_options, cups_option_t* options, bool tablesLoaded,
                  bool spooling);
