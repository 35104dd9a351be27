/*
 * Runs a stack-held application object, whose result becomes the process exit code.
 */
#include "velmora/Velmora.h"

int main(int argc, char** argv) {
    VelmoraApp app;
    return app.Run(argc, argv);
}
