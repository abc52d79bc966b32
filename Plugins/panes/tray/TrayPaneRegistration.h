#pragma once
// Registering the Tray bundle's own classes with panekit's class registry; the dialogs that
// the core holds register with bTrayRegisterDialogClasses (TrayRegistration.h).

// Registers the principal class, the plug-in, the common view, the main panes, the paper type
// dialog and the detail view with their bases and outlets. False when a class cannot be
// registered. Main thread, while the bundle's entry runs.
bool bTrayRegisterPaneClasses();
