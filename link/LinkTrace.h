// Diagnostic trace of the link threads: what they cannot show (a link thread never opens a
// message box) and what a developer wants to see when a link misbehaves.
#pragma once

#include <functional>

#include "platform/sys/CString.h"

using LinkTraceHandler = std::function<void(const CString& line)>;

// Any thread. The default handler writes to stderr while ZQ4760_LINK_TRACE is set.
// Returns the previous handler; an empty one restores the default.
LinkTraceHandler SetLinkTraceHandler(LinkTraceHandler handler);
void LinkTrace(const CString& line);
