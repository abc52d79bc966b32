#pragma once
// Registering the Tray plug-in's classes with panekit's class registry.

// Registers the tray list dialogs 1M and 2M and the carbon copy dialog 1M and their bases,
// with their outlets. False when a class cannot be registered. Main thread, while a bundle's
// entry runs.
bool bTrayRegisterDialogClasses();
