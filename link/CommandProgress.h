#pragma once
// The progress window as the Read and Write commands drive it: beyond the transfers' bar, label
// and title, they ask whether it shows and put it up beside the main frame.
#include "TransferProgress.h"

class ICommandProgress : public ITransferProgress {
public:
    virtual bool IsVisible() const = 0;
    // Sets the title (ShowTitle puts it into the window), moves the window, keeping its size, to
    // a third of the main frame's width right of the frame's left edge and a fifth of the frame's
    // height above its bottom edge, shows it with the focus and repaints it at once.
    virtual void ShowPlaced(const QString& title) = 0;
};
