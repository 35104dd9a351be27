// A device whose channels all differ, for the DSP editor's tests and for trying the editor by
// hand: every input and output has its own name, gain and filter settings, channels share link
// groups, outputs have their own routes and crosspoint gains.
//
//   inputs   names "ABCDEF" "Podium" "Chair" "Guest1" "Guest2" "Wless" "Aux" "Music"
//            gains 600 + 25 i; input 4 muted; input 3 locked (meeting lock item 3)
//            link groups 0 1 2 1 4 0 1 7 (0 and 5 share group 0; 1, 3 and 6 group 1)
//   outputs  names "Hall" "Stage" "Rec" "Lobby" "Monit" "Zone6" "Zone7" "Line"
//            gains 720 + 20 o; output 7 muted; link groups 0 1 2 1 4 5 1 7
//            output o takes inputs o and o + 1 (mod 8); crosspoint gain 120 - 4 i - o
//   filters  seven bands at distinct frequencies and gains, all switched on; high-pass off
//            (index 0), low-pass open (index 240), Butterworth 24 dB/oct; input 1 and output 2
//            with a high-pass and a low-pass set
#pragma once

#include "sim/DeviceState.h"

namespace devsim {

void seedDistinct(DeviceState& state);

}  // namespace devsim
