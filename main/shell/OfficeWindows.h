#pragma once

class WindowCatalogue;

// Puts every window of the office program into the catalogue: the shell's own, then each
// subsystem's through its registration function. Called once at start-up, before the main
// window is made; calling it again registers the same windows again, harmlessly.
void RegisterOfficeWindows(WindowCatalogue &catalogue);
