// Everything Velmora registers with the resource layer: skins, dialog templates and strings.
#pragma once

// Called once at start-up, and by window tests, before any window is created. Registering
// again is harmless.
void RegisterVelmoraResources();
