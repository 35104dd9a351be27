// Moves between the live DSP image, its mirror, the meeting block and the DSP model, and the
// defaults laid down at start. Each function holds LinkLock.
#pragma once

#include "platform/sys/Types.h"

// restore 1: the live image and the meeting block := their mirrors, PlaybackMuteFlag from the
// playback level, link groups reloaded, the model unpacked from the image.
// restore 0: both mirrors := the live copies.
void SnapshotAll(int restore);
// The same for the sixteen channel records only; then link groups reloaded and the model
// unpacked from the image in either direction.
void SnapshotChannels(int restore);

// Lock byte of input 0..7 (MeetingBlock byte 114 + input); 0 for any other input.
BYTE IsInputLocked(int input);

// Input `from` onto input `to` (0..7): everything but to's name and mute; to keeps its gain,
// in the model and in its record, when either input is locked. The mirror takes the result
// too, so the change-sender does not send it (the DSP editor sends the whole block).
void CopyInputChannel(int from, int to);
// Output `from` onto output `to`: to keeps its name, link group, mute, route switches and
// crosspoint levels.
void CopyOutputChannel(int from, int to);

// Once at start: link group i for channel i, every EQ band and EQ switch on, all 31 program
// names empty, ProgramInfo byte 0 := 0.
void ResetDspDefaults();
