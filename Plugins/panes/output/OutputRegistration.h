#pragma once
// Registering the Output bundle's classes with panekit's class registry.

#include "panekit/QVClassRegistry.h"

// Every outlet the plug-in object has, one per pane-table row, in pane-table order.
extern const QVOutletEntry kOutputPluginAllOutlets[];
extern const int kOutputPluginAllOutletCount;

// The rows whose objects the shipped bundle carries (static).
extern const char* const kOutputShippedOutlets[];
extern const int kOutputShippedOutletCount;

// Registers the Output classes; the plug-in object with the outlets named (the rows whose
// dialogs the bundle carries; each must be one of kOutputPluginAllOutlets). False when a
// class cannot be registered or a name is unknown. Main thread, while the bundle's entry runs.
bool bOutputRegisterClasses(const char* const* pluginOutletNames, int count);
