// The DSP editor tests' main (tests/support/WindowTestMain.h).
#include "tests/support/WindowTestMain.h"

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv);
}
