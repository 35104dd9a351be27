// Fixed tables behind the DSP parameter codes, and the mappings between frequency or level and
// pixels on the editor's plots. Constant data and pure functions, callable from any thread.
#pragma once

#include <array>

constexpr int kFrequencyGridCount = 241;  // every loop over the grid runs to this count
constexpr int kMaxFrequencyIndex = kFrequencyGridCount - 1;
constexpr int kQTableCount = 296;
constexpr int kMaxBandwidthCode = kQTableCount - 1;
constexpr int kBandDefaultCount = 7;

// Frequency in Hz of every frequency index that travels to the device, and the points at which
// every response curve is computed. Data, not a formula: the indices are the device's.
extern const std::array<double, kFrequencyGridCount> FrequencyGrid;

// Q shown for every bandwidth code (octaves = code x 0.01 + 0.05), three decimals.
extern const std::array<double, kQTableCount> QTable;

// Default band frequencies in Hz of a new filter bank, one per octave from the grid's bottom.
extern const std::array<double, kBandDefaultCount> BandDefaults;

// Plot mappings. width and height are the plot area's size in pixels; x and y are plot
// coordinates with the origin at the plot's top left. Three decades of width / 3 pixels each
// (integer division) from 20 Hz; +40 dB at the top, -40 dB at the bottom.
// While the plot is too small to map (width / 3 is 0, or height is 0) XToFrequency gives 20 Hz
// and YToDb gives 0 dB.
float DbToY(double dB, int height);
double YToDb(int y, int height);
float FrequencyToX(double hz, int width);
int XToFrequency(int x, int width);  // whole hertz, 20..20000

// Index 0..240 of the grid value nearest to hz; a tie goes to the upper index.
int NearestFrequencyIndex(double hz);
// Bandwidth code 0..295 for a Q: the first code whose table Q is at or below q.
int QIndexFromValue(double q);
// A ratio code moved to a step the curve displays allow (16, 26, ..., 186, 191 above 11).
int SnapRatioCode(int code);
