#pragma once
// The main frame's progress window as INV > Read and INV > Write drive it; without a main frame
// it shows nothing.
#include "CommandProgress.h"

class CCommandProgressWindow : public ICommandProgress {
public:
    bool IsVisible() const override;
    void ShowPlaced(const QString& title) override;
    void SetRange(int low, int high) override;
    void SetPosition(int position) override;
    void SetStepLabel(const QString& text) override;
    void ShowTitle() override;
    void Hide() override;
};
