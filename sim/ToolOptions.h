// Command line of zq-devsim.
#pragma once

#include <cstdint>
#include <string>

namespace devsim {

struct ToolOptions {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t conferencePort = 8899;
    std::uint16_t discoveryPort = 8866;
    std::uint16_t cameraPort = 5000;
    std::uint16_t servicePort = 8888;
    bool demo = false;  // move levels, temperature and load once a second
    bool help = false;

    // False with a reason on an unknown option, a missing value or a port outside 0..65535.
    bool parse(int argc, const char* const* argv, std::string* error);
    static const char* usage();
};

}  // namespace devsim
