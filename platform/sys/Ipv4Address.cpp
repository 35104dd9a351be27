/*
 * Parses a dotted address part by part and rebuilds it from the numbers, which is what drops
 * leading zeros.
 */
#include "platform/sys/Ipv4Address.h"

std::optional<std::string> NormalIpv4Address(std::string_view text) {
    std::string out;
    int parts = 0;
    std::size_t i = 0;
    for (;;) {
        const std::size_t start = i;
        int value = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            value = value * 10 + (text[i] - '0');
            // Checked after each digit, so value never exceeds 2559 (255 * 10 + 9) and a long run
            // of digits cannot overflow.
            if (value > 255) return std::nullopt;
        }
        if (i == start) return std::nullopt;  // an empty part, or one not starting with a digit
        if (++parts > 4) return std::nullopt;
        if (parts > 1) out += '.';
        out += std::to_string(value);
        if (i == text.size()) break;
        if (text[i] != '.') return std::nullopt;
        ++i;
    }
    if (parts != 4) return std::nullopt;
    return out;
}
