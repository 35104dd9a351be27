// Every time-out and pause of the conference link threads, in milliseconds. The defaults are
// the device's; tests shorten them.
#pragma once

struct ConferenceLinkTiming {
    // Both threads: longest wait for an event before a turn counts as expired. USB: also the
    // wait for a reply, counted from the frame's last report.
    int waitMs = 5000;

    // TCP.
    int connectTimeoutMs = 3000;
    int receiveTimeoutMs = 3000;      // the wait for a reply, counted from the send
    int reconnectPauseMs = 2000;      // before a reconnect
    int netIdlePauseMs = 50;          // nothing to send
    int netReceivePauseMs = 50;       // after a receive turn
    int netTurnPauseMs = 20;          // after any other turn
    int netCloseResetGapMs = 200;     // Close: between the event resets
    int netReconnectResetGapMs = 10;  // Reconnect: between the event resets

    // USB.
    int usbIdlePauseMs = 5;           // nothing to send
    int usbTurnPauseMs = 50;          // end of a turn
    int usbProgressTurnPauseMs = 10;  // end of a turn while a batch frame is out
    int usbResetGapMs = 50;           // Open and Close: between the event resets

    // How often a thread blocked in I/O looks for the stop event.
    int stopCheckMs = 20;
};
