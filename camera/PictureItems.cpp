/*
 * Builds the fixed texts for each picture settings list. Short or irregular lists are written out,
 * while evenly spaced ones are generated by `counted` from a start, a step and a count. Each call
 * returns a new vector, so the caller may change its copy. An entry's place in the list is its
 * index, so inserting or reordering texts shifts the index of those after it.
 */
#include "camera/PictureItems.h"

namespace {

std::vector<CString> fixed(std::initializer_list<const char*> texts) {
    return std::vector<CString>(texts.begin(), texts.end());
}

// `first`, then printf(format, from + step * i) for i = 0..count - 1, then `last`.
std::vector<CString> counted(const char* first, const char* format, int from, int step, int count,
                             const char* last = nullptr) {
    std::vector<CString> out;
    if (first) out.emplace_back(first);
    // A count of 0 leaves just the optional first and last texts.
    for (int i = 0; i < count; ++i) {
        CString s;
        s.Format(format, from + step * i);
        out.push_back(s);
    }
    if (last) out.emplace_back(last);
    return out;
}

}  // namespace

std::vector<CString> PictureItemTexts(PictureItems items) {
    switch (items) {
        case PictureItems::WbModes:
            return fixed({"Auto", "Manual", "OnePush", "VAR"});
        case PictureItems::Saturation:
            // Fifteen entries: 60 + 10 * 14 = 200, so the list runs from "60%" to "200%".
            return counted(nullptr, "%d%%", 60, 10, 15);
        case PictureItems::AwbSensitivity:
            return fixed({"Low", "Middle", "High"});
        case PictureItems::ColorTemp:
            // Forty-seven entries: 2400 + 100 * 46 = 7000, so the list runs from "2400K" to
            // "7000K".
            return counted(nullptr, "%dK", 2400, 100, 47);
        case PictureItems::Gamma:
            return fixed({"Default", "0.45", "0.50", "0.55", "0.63"});
        case PictureItems::DrcLevels:
            // "OFF" takes index 0, so each number's index equals its value, up to "8" at index 8.
            return counted("OFF", "%d", 1, 1, 8);
        case PictureItems::ExposureModes:
            return fixed({"Auto", "Manual", "SAE", "AAE", "Bright"});
        case PictureItems::BrightModes:
            // The Bright panel's list starts with its own mode's name.
            return fixed({"Bright", "Manual", "SAE", "AAE", "Bright"});
        case PictureItems::Flicker:
            return fixed({"OFF", "50Hz", "60Hz"});
        case PictureItems::Shutter:
            return fixed({"1/25", "1/30", "1/50", "1/60", "1/90", "1/100", "1/120", "1/180",
                          "1/250", "1/350", "1/500", "1/1000", "1/2000", "1/3000", "1/4000",
                          "1/6000", "1/10000"});
        case PictureItems::Iris:
            return fixed({"Close", "F11.0", "F9.6", "F8.0", "F6.8", "F5.6", "F4.8", "F4.0", "F3.4",
                          "F2.8", "F2.4", "F2.0", "F1.8"});
        case PictureItems::Nr2d:
            // "Auto" follows "7" and so has index 8, the index that "8" has in the Nr3d list.
            return counted("OFF", "%d", 1, 1, 7, "Auto");
        case PictureItems::Nr3d:
            return counted("OFF", "%d", 1, 1, 8);
        case PictureItems::HotPixel:
            return counted("OFF", "%d", 1, 1, 5);
        case PictureItems::Styles:
            return fixed({"Default", "Normal", "Clarity", "Bright", "Soft"});
    }
    // Reached only by a value that matches no case, which gets an empty list.
    return {};
}
