// The response curve that the DSP editor draws for one channel, shared by the input and the
// output channels.
#pragma once

#include <array>

#include "model/EQ.h"
#include "model/GlobalDef.h"

// One point per grid frequency, in the display's coordinates.
using ChannelCurve = std::array<CEQ::CurvePoint, kFrequencyGridCount>;

// x of every grid frequency in a plot plotWidth wide, offset by the display's left margin;
// y on the plot's middle line.
void LayOutChannelCurve(ChannelCurve& curve, int plotWidth, int plotHeight);

// Lets the bank sum its response and moves the sum onto the curve; returns the y of the
// zero-dB line. The caller holds LinkLock: the sum reads the band-on bytes of the live image.
int SumChannelCurve(ChannelCurve& curve, CEQ& eq, int plotHeight);
