// What every DSP and level parameter code means: its range, the value it stands for and its
// unit, how the editors show it and its default. The device, the records and the model carry
// only the codes; the editors convert through this table.
#pragma once

enum class ParamCode {
    ChannelGain,
    Mute,
    Polarity,
    Delay,
    DelayOn,
    GateOn,
    AgcOn,
    CompOn,
    GateThreshold,
    AgcThreshold,
    AgcTarget,
    AgcRatio,
    CompRatio,
    AgcAttack,
    CompAttack,
    AgcRelease,
    CompRelease,
    CompThreshold,
    RouteOn,
    CrosspointGain,
    LinkGroup,
    FrequencyIndex,
    BandGain,
    Bandwidth,
    BandType,
    BandOn,
    EqOn,
    HighPassIndex,
    LowPassIndex,
    CrossoverSlope,
    CrossoverFamily,
    MeetingLevel,  // MIC1, MIC2, AUX and recording level
    PlaybackLevel,
    SpeakingTime,
    DuckingAttenuation,
    Count
};

enum class ParamConversion {
    Linear,     // value = code x step - offset
    Frequency,  // value = FrequencyGrid[code], Hz
    Ratio,      // 1:r, RatioFromCode
    Attack,     // ms, AttackMsFromCode
    Choice,     // the code is an item number or a switch; value = code
};

struct ParamCodeInfo {
    ParamCode param;
    const char* name;
    int minCode;
    int maxCode;
    ParamConversion conversion;
    double step;
    double offset;
    const char* unit;  // "dB", "ms", "Hz", "octaves", "s", "dB/oct", or "" for switches and items
    int numEditType;   // display type of the numeric edit; 0 = button, list or matrix switch
    int defaultCode;   // -1: the link group, which defaults to the channel's own number
};

const ParamCodeInfo& GetParamCodeInfo(ParamCode param);

// The value a code stands for, in the parameter's unit. A code outside the parameter's range
// is first moved to the nearest end of the range.
double CodeToValue(ParamCode param, int code);

// 1:r of a ratio code 1..191: 1.0..1.9 in tenths, 2.0 at 11, then half units per five codes.
double RatioFromCode(int code);
// Attack time of an attack code 0..1006: 0.3..0.9 ms in tenths, then code - 6 ms.
double AttackMsFromCode(int code);
// The delay code (ms) as a distance.
double DelayMetresFromCode(int code);
double DelayFeetFromCode(int code);
