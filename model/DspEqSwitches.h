// The EQ switches of the channel records, which the DSP model's channel objects do not hold:
// the band-on byte of each of the seven bands (input bytes 96..102, output 88..94) and the
// EQ-on byte (input 103, output 95). The EQ editors write them straight into DspDeviceImage,
// the change-sender sends what changed, and the curve sum reads them.
//
// Each call holds LinkLock for its short duration. A channel outside 0..7 or a band outside
// 0..6 reads -1 and changes nothing.
#pragma once

// The byte as it is (0..255).
int GetInputBandOn(int input, int band);
int GetOutputBandOn(int output, int band);
int GetInputEqOn(int input);
int GetOutputEqOn(int output);

// The byte := the low 8 bits of on.
void SetInputBandOn(int input, int band, int on);
void SetOutputBandOn(int output, int band, int on);
void SetInputEqOn(int input, int on);
void SetOutputEqOn(int output, int on);

// The channel's byte into every other channel of the same direction whose link group
// (InputLinkGroups / OutputLinkGroups) equals the channel's, in one hold of the lock.
void CopyInputBandOnToGroup(int input, int band);
void CopyOutputBandOnToGroup(int output, int band);
void CopyInputEqOnToGroup(int input);
void CopyOutputEqOnToGroup(int output);
