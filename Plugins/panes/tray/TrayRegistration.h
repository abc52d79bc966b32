#pragma once
// Registering the Tray plug-in's classes with panekit's class registry.

// Registers the principal class, the plug-in, the common view, the main panes, the dialogs and
// the detail view with their bases and outlets. False when a class cannot be registered.
// Main thread, while the bundle's entry runs.
bool bTrayRegisterClasses();
