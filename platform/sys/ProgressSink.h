// A progress bar as a worker thread sees it.
#pragma once

class ISendProgress {
public:
    virtual ~ISendProgress() = default;
    // Called by the link threads with LinkLock held: store the position atomically and ask the
    // user-interface thread to repaint; never touch the window here, never block.
    virtual void StoreProgress(int position) = 0;
};
