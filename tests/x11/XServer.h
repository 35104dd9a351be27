// A private X server (Xvfb) for the tests that read back what a real server shows: started on
// a display number it picks itself, stopped with the test process.
#pragma once

#include <string>

namespace x11test {

// Starts Xvfb and points DISPLAY at it. false with the reason in *why when it cannot start.
bool StartXServer(std::string* why);
// Stops the server StartXServer started (safe when none runs).
void StopXServer();

}  // namespace x11test
