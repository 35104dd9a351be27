// The characters a letters-and-digits edit lets through from the keyboard.
#pragma once

#include "platform/sys/Types.h"

// Backspace, '0'..'9', 'A'..'Z' and 'a'..'z'; every other character, control characters
// included, is dropped.
bool EnglishEditAccepts(UINT ch);
