#pragma once
// Registering the Leafwise bundle's classes with panekit's class registry.

// False when a class cannot be registered. Main thread, while the bundle's entry runs.
bool bLeafwiseRegisterClasses();
