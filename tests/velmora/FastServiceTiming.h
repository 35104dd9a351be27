// The service link's times shortened for the tests of the link and of the panel: pauses of
// milliseconds, and a reply wait long enough that a busy machine's slow reply is never taken
// for silence while a silent peer is still given up within seconds.
#pragma once

#include "velmora/ServiceTiming.h"

namespace velmoratest {

inline ServiceLinkTiming fastTiming() {
    ServiceLinkTiming t;
    t.waitMs = 200;
    t.connectTimeoutMs = 2000;
    t.receiveTimeoutMs = 1500;
    t.reconnectPauseMs = 20;
    t.reconnectResetGapMs = 1;
    t.closeStopPollMs = 2;
    t.closeResetGapMs = 1;
    t.stepPauseMs = 1;
    t.receivePauseMs = 1;
    t.stopCheckMs = 5;
    return t;
}

}  // namespace velmoratest
