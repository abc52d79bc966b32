#pragma once
// Spool files of jobs that are rearranged as a whole (booklet, poster, covers, interleave).
// Names: the spool directory (CUPS's TMPDIR, else the literal directory), then
// "pstoMacZel2SpoolA.tmp." or "pstoMacZel2SpoolB.tmp." and the process id, so concurrent jobs
// never share a file. Files are created fresh (O_EXCL, never through a symbolic link), mode
// 0600, and removed at the end of every run, also after an error, SIGTERM, SIGINT or SIGHUP.

#include <cstddef>

extern char* cpSpoolFileAwithPID;   // heap, NULL when not spooling
extern char* cpSpoolFileBwithPID;   // heap, NULL when not spooling
extern int giSpoolHandle;           // descriptor of spool file A, -1 when closed

// Forms both names (for this process id) and keeps them on the heap.
void vCreateSpoolFileName();
// Removes spool file A and creates it anew for appending; giSpoolHandle is -1 when it could
// not be created.
void vCreateSpoolFile();
// Flushes and closes spool file A.
void vCloseSpoolFile();
// True when a write to spool file A failed (disk full): the job would be incomplete.
bool bSpoolFileWriteFailed();
// Removes spool files A and B and frees their names.
void vRemoveSpoolFiles();

// Removes any file at path and creates it anew, read-write, appending, mode 0600, refusing a
// symbolic link or a file that reappears in between. The descriptor, or -1.
int iCreateFreshSpoolFile(const char* path);

// Appends bytes to spool file A (buffered; vCloseSpoolFile flushes).
void vSpoolFileWrite(const void* bytes, size_t count);

// Installs the SIGTERM, SIGINT and SIGHUP handler that removes the spool files before the
// filter leaves (exit status 1).
void vRemoveSpoolFilesOnTermination();
