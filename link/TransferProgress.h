#pragma once
// The progress window as the transfers see it: a bar, a step label and a title. The window side
// registers its progress window; without one (tests, tools) the transfers show no progress.
#include <QString>

class ITransferProgress {
public:
    virtual ~ITransferProgress() = default;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetStepLabel(const QString& text) = 0;
    // Puts the window's title text into its title field.
    virtual void ShowTitle() = 0;
    virtual void Hide() = 0;
};

// The registered progress window, or null.
ITransferProgress* TransferProgress();
void SetTransferProgress(ITransferProgress* progress);
