#pragma once
// Registering the administrator dialogs with panekit's class registry.

// Registers AdminDlg and its variants 1M to 4M with the outlets their windows connect. False
// when a class cannot be registered. Main thread, while the bundle's entry runs.
bool bOutputRegisterAdminClasses();
