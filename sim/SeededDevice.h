// A device whose channels all differ, for the DSP editor's tests and for trying the editor by
// hand: the factory state with every input and output given its own name, gain and EQ, link
// groups shared between channels, and routes and crosspoint gains of their own; the 30 stored
// programs differ from the live settings and from each other, and each has its own name.
//
//   inputs   names "ABCDEF" "Podium" "Chair" "Guest1" "Guest2" "Wless" "Aux" "Music"
//            gains 600 + 25 i; input 4 muted; input 3 locked (meeting lock item 3)
//            link groups 0 1 2 1 4 0 1 7 (0 and 5 share group 0; 1, 3 and 6 group 1)
//            polarity i % 2, delay i ms, on for odd i
//   outputs  names "Hall" "Stage" "Rec" "Lobby" "Monit" "Zone6" "Zone7" "Line"
//            gains 720 + 20 o; output 7 muted; link groups 0 1 2 1 4 5 1 7
//            output o takes inputs o and o + 1 (mod 8); crosspoint gain 120 - 4 i - o
//   EQ       band k at frequency index 20 + 32 k, 1 octave wide, with a gain between -6 and
//            +6 dB that differs from channel to channel; input 1 and output 2 with a
//            high-pass and a low-pass set
//   programs program p (1..30) holds the channels above with input gains 200 + 10 p + i
//            and output gains 300 + 10 p + o; named "Prog01".."Prog30", except program 4
//            "报告厅" (GBK) and program 12 "Conference12" (all 12 bytes, no zero)
//   chosen   device program 4 in the selector (program information 6, 0), and the current
//            settings are named "报告厅"
#pragma once

#include "sim/DeviceState.h"

namespace devsim {

void seedDistinct(DeviceState& state);

}  // namespace devsim
