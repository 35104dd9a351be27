// The panel tests' main (tests/support/WindowTestMain.h), with Velmora's resource tables.
#include "res/velmora/Resources.h"
#include "tests/support/WindowTestMain.h"

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv, RegisterVelmoraResources);
}
