// Every time-out and pause of the service link, in milliseconds. The defaults are the
// device's; tests shorten them.
#pragma once

struct ServiceLinkTiming {
    int waitMs = 5000;            // longest wait of the worker for an event
    int connectTimeoutMs = 3000;  // a connect that has not succeeded by then fails
    int receiveTimeoutMs = 3000;  // from a frame's write: no reply by then fails the try
    int reconnectPauseMs = 2000;  // between closing a broken connection and the new connect
    int reconnectResetGapMs = 10;
    int closeStopPollMs = 20;  // Close: how often it looks whether the worker has left
    int closeResetGapMs = 50;  // Close: between the event resets
    int stepPauseMs = 20;      // after a prepare or send step and after an idle wait
    int receivePauseMs = 10;   // after a receive step
    int stopCheckMs = 20;      // a blocked receive looks for the stop event this often
};
