// What a numeric parameter field shows for an index code, and how typed text turns back into
// one, for every display type. Pure functions: CNumEdit and CNumSpin only hold the state and
// move text in and out of the window.
#pragma once

#include "platform/sys/CString.h"

// Display types of CNumEdit (102 and 104 are not assigned).
enum NumEditType : int {
    NUM_EDIT_NONE = 0,
    NUM_EDIT_SCALED_UNIT = 101,  // index x step - offset, one decimal (or none), unit
    NUM_EDIT_TABLE = 103,        // table[index] (frequency in Hz)
    NUM_EDIT_STEPS = 105,        // whole multiple of the step (speaking time, counts)
    NUM_EDIT_MIC_ID = 106,       // microphone number 101..812
    NUM_EDIT_TENTHS = 107,       // index x step - offset, one decimal, no unit
    NUM_EDIT_BANDWIDTH = 108,    // octaves, index x step + 0.05
    NUM_EDIT_Q = 109,            // QTable[index]
    NUM_EDIT_RATIO = 110,        // compression ratio 1:r
    NUM_EDIT_RESPONSE = 111,     // AGC and compressor response time
    NUM_EDIT_RELEASE = 112,      // release time in ms
    NUM_EDIT_DELAY_MS = 113,
    NUM_EDIT_DELAY_FEET = 114,
    NUM_EDIT_DELAY_METRES = 115,
    NUM_EDIT_COUNT_UNIT = 116,  // integer with unit
};

constexpr int kNumEditTableSize = 400;

struct NumEditParams {
    int type = NUM_EDIT_NONE;
    int min = 0;
    int max = 0;
    double step = 0.0;
    double offset = 0.0;
    CString unit;
    const double* table = nullptr;  // kNumEditTableSize display values (type 103)
    bool oneDecimal = true;         // type 101 shows one decimal; false: whole numbers
};

struct NumEditShown {
    CString text;
    int index = 0;  // types 105, 106, 107 and 110 clamp the index they show
};

// The text of an index. An index that has no table entry or no display shows an empty text.
NumEditShown NumEditFormat(const NumEditParams& p, int index);

enum class NumEditParseMode {
    KillFocus,  // the field lost the focus: clamps out-of-range input
    Quiet,      // GetIndex while modified: out-of-range input mostly leaves the index alone
};

struct NumEditParsed {
    int index = 0;
    bool handled = false;       // the type reads text at all (not 110, not an unknown type)
    bool lookupFailed = false;  // type 103 found no table entry; the index was left alone
};

// Reads typed text by the field's type. `modified` is the field's modified flag: some types
// compute a new index only when the operator has typed. Where a rule divides by a step of 0
// the index stays as it was.
NumEditParsed NumEditParse(const NumEditParams& p, const CString& text, int index, bool modified,
                           NumEditParseMode mode);

// Index of the table value nearest to x (a tie goes to the upper index) among 0..max, never
// beyond 360; -1 when no entry up to max is reached.
int NumEditNearestTableIndex(const double* table, int max, double x);

// Typed-number reading as the C library's atof and atoi do it (leading blanks, sign, longest
// readable prefix, 0 when nothing is readable), independent of the process locale. atof's
// "nan" reads as 0; a number beyond the int range saturates.
double NumEditReadNumber(const CString& text);
int NumEditReadInteger(const CString& text);
