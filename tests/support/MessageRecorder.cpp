#include "tests/support/MessageRecorder.h"
