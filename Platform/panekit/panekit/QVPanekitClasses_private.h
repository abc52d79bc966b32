#pragma once
// Registration of panekit's own classes under their suffixed names.

void vQVRegisterPanekitClasses();
