#pragma once
// The NDF export's and import's feedback on the screen: the main window's progress window
// (frmPlexoraProgressBar), the mouse pointer, pending events and message
// boxes through UiServices.

#include "ndf/NdfFeedback.h"

class StepNdfFeedback : public NdfFeedback {
public:
    void showProgressWindow(std::string_view caption) override;
    void unloadProgressWindow() override;
    void setProgressLabel(std::string_view text) override;
    float progressMin() const override;
    void setProgressMin(float value) override;
    float progressMax() const override;
    void setProgressMax(float value) override;
    float progressValue() const override;
    void setProgressValue(float value) override;
    bool progressVisible() const override;
    void setProgressVisible(bool visible) override;
    bool progressEnabled() const override;
    void setProgressEnabled(bool enabled) override;
    void pumpEvents() override;
    void setBusyPointer(bool busy) override;
    void showMainWindow() override;
    void setConvertedFileName(std::string_view path) override;
    Answer messageBox(std::string_view text, Buttons buttons, Icon icon, std::string_view title) override;
};
