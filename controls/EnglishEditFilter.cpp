/*
 * Compares against plain ASCII ranges, so accented letters are refused too.
 */
#include "controls/EnglishEditFilter.h"

bool EnglishEditAccepts(UINT ch) {
    return ch == 8 || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') ||
           (ch >= 'a' && ch <= 'z');
}
