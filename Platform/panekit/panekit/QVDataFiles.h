#pragma once
// The read-only data shipped with the driver, in <printers root>/QUARVOVELSTIN/V4620/Plist/:
// the custom-information file (one section per plug-in, named after it), the product's entry
// dictionary (the root of FilterCustomize.plist) and the PDE property list. Every product of
// the family shares the V4620 folder, so the product name chooses no file. Each call reads
// the file afresh; a missing file, section or wrong type gives NULL. Main thread.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// The plug-in's section of the custom-information file (+1) or NULL.
PANEKIT_API CFDictionaryRef MyPListCreateCustomInfoDictionary(CFStringRef product,
                                                             CFStringRef pluginName,
                                                             QVSession session);
// The whole custom-information file (+1) or NULL.
PANEKIT_API CFDictionaryRef MyPListCreateRootDictionary(CFStringRef product, QVSession session);
// The product's entry dictionary (+1) or NULL.
PANEKIT_API CFDictionaryRef MyEntryPListCreateCustomDictionaryArgument(CFStringRef product,
                                                                      QVSession session);
// Paths of the PDE property list and of the pictures folder (+1).
PANEKIT_API CFStringRef PDECoreCopyPDEPlistPathString(QVSession session);
PANEKIT_API CFStringRef PDECoreCopyPictDirectoryPathString(QVSession session);
