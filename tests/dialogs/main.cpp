// The main of the conference window's and its dialogs' tests (tests/support/WindowTestMain.h),
// with ZQ4760's resource tables.
#include "res/zq4760/Resources.h"
#include "tests/support/WindowTestMain.h"

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv, RegisterZq4760Resources);
}
