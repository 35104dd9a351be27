// ZQ4760, the operator's control program of the conference unit.
#include "app/CZQ4760App.h"

namespace {
CZQ4760App theApp;
}

int main(int argc, char** argv) {
    return theApp.Run(argc, argv);
}
