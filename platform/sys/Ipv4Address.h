// Dotted IPv4 addresses as an operator types them. Each of the four parts is a decimal number
// of 0..255 written in digits only; leading zeros change nothing ("192.168.001.088" is
// 192.168.1.88). A part above 255, a missing or extra part, an empty part, a sign, a blank or
// any other character makes the text no address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The address in its normal form ("192.168.1.88"), or nothing when the text is no address.
std::optional<std::string> NormalIpv4Address(std::string_view text);
