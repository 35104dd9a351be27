// The player behind PlaySound (platform/sys/Sound.h): Qt Multimedia's sound effect, playing
// a WAV file asynchronously by name. A program that plays sounds installs it once its
// application object exists; tests leave it out and see the recorded calls instead.
#pragma once

// User-interface thread. Installing twice is harmless.
void InstallSoundPlayer();
// Restores the recording default and forgets the loaded sounds.
void RemoveSoundPlayer();
