#pragma once
// Registering the Finishing bundle's classes with panekit's class registry.

#include <iterator>
#include <vector>

#include "panekit/QVClassRegistry.h"

// False when a class cannot be registered. Main thread, while the bundle's entry runs.
bool bFinishingRegisterClasses();
// The dialogs and the detail view, which bFinishingRegisterClasses registers too.
bool bFinishingRegisterDialogClasses();

// The outlet groups of a class, one after the other.
template <size_t... N>
std::vector<QVOutletEntry> aOutlets(const QVOutletEntry (&... groups)[N])
{
    std::vector<QVOutletEntry> all;
    (all.insert(all.end(), std::begin(groups), std::end(groups)), ...);
    return all;
}
