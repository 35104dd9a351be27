/*
 * Turns the command line of the simulator into the fields of ToolOptions and supplies the text for
 * help and errors. parse walks the arguments once from left to right and writes straight into the
 * fields, so an option that is not given keeps its default and a repeated one ends with its last
 * value. Port values go through parsePort, which leaves its target alone when the text is bad. An
 * error ends the walk at once, and what earlier arguments set stays set.
 */
#include "sim/ToolOptions.h"

#include <charconv>
#include <cstring>

namespace devsim {

namespace {

// from_chars takes digits only, with no leading space or sign, and reports empty text and overflow
// through ec. The ptr test refuses trailing characters, as in "80x"; "70000" parses but fails the
// range test.
bool parsePort(const char* text, std::uint16_t& port) {
    unsigned value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end || ptr == text || value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

const char* ToolOptions::usage() {
    // The defaults quoted here are plain text, so a changed initialiser in ToolOptions needs the
    // same change here.
    return "usage: zq-devsim [--bind ADDR] [--conference-port N] [--discovery-port N]\n"
           "                 [--camera-port N] [--service-port N] [--demo]\n"
           "\n"
           "A simulated conference unit for tests. Runs until interrupted (Ctrl-C or SIGTERM)\n"
           "and prints one line per request it answers.\n"
           "\n"
           "  --bind ADDR           IPv4 address to listen on (default 127.0.0.1)\n"
           "  --conference-port N   conference link over TCP (default 8899)\n"
           "  --discovery-port N    device discovery over UDP (default 8866)\n"
           "  --camera-port N       camera window link over TCP (default 5000)\n"
           "  --service-port N      service panel link over TCP (default 8888)\n"
           "  --demo                move the levels, temperature and load once a second\n"
           "  --help                this text\n"
           "\n"
           "Port 0 picks a free port; the port in use is printed. The service link starts\n"
           "with a few demonstration requests.\n";
}

bool ToolOptions::parse(int argc, const char* const* argv, std::string* error) {
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            // Parsing goes on after --help, so a bad argument further along still makes the call
            // fail.
            help = true;
            continue;
        }
        if (opt == "--demo") {
            demo = true;
            continue;
        }
        // A null port stands both for --bind and for an unknown option; the next test separates
        // the two.
        std::uint16_t* port = opt == "--conference-port"  ? &conferencePort
                              : opt == "--discovery-port" ? &discoveryPort
                              : opt == "--camera-port"    ? &cameraPort
                              : opt == "--service-port"   ? &servicePort
                                                          : nullptr;
        if (port == nullptr && opt != "--bind") return fail("unknown option: " + opt);
        if (i + 1 >= argc) return fail("missing value after " + opt);
        // Takes the next argument as the value whatever it looks like and moves i past it, so
        // "--bind --demo" binds to "--demo".
        const char* value = argv[++i];
        if (port == nullptr) {
            bindAddress = value;
        } else if (!parsePort(value, *port)) {
            return fail(opt + ": not a port number: " + value);
        }
    }
    return true;
}

}  // namespace devsim
