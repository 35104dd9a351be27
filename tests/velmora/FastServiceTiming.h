// The service link's times shortened for the tests of the link and of the panel: a reply
// wait and reconnect pauses of milliseconds, so a silent or refusing peer is seen at once.
#pragma once

#include "velmora/ServiceTiming.h"

namespace velmoratest {

inline ServiceLinkTiming fastTiming() {
    ServiceLinkTiming t;
    t.waitMs = 200;
    t.connectTimeoutMs = 2000;
    t.receiveTimeoutMs = 150;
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
