// The item texts of the picture settings lists.
#pragma once

#include <vector>

#include "platform/sys/CString.h"
#include "res/zq4760/PictureSettingsIds.h"

// In list order; the first is the one selected at start.
std::vector<CString> PictureItemTexts(PictureItems items);
