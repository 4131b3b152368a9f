#pragma once
// Feedback that shows nothing: the progress state is kept so that reads give
// back what was set, and every message box takes its first button (Yes for a
// Yes/No question). For tools that run the export or import without a screen.

#include "ndf/NdfFeedback.h"

class NullNdfFeedback : public NdfFeedback {
public:
    void showProgressWindow(std::string_view) override {}
    void unloadProgressWindow() override;
    void setProgressLabel(std::string_view) override {}
    float progressMin() const override { return min_; }
    void setProgressMin(float value) override { min_ = value; }
    float progressMax() const override { return max_; }
    void setProgressMax(float value) override { max_ = value; }
    float progressValue() const override { return value_; }
    void setProgressValue(float value) override { value_ = value; }
    bool progressVisible() const override { return visible_; }
    void setProgressVisible(bool visible) override { visible_ = visible; }
    bool progressEnabled() const override { return enabled_; }
    void setProgressEnabled(bool enabled) override { enabled_ = enabled; }
    void pumpEvents() override {}
    void setBusyPointer(bool) override {}
    void showMainWindow() override {}
    void setConvertedFileName(std::string_view) override {}
    Answer messageBox(std::string_view text, Buttons buttons, Icon icon, std::string_view title) override;

private:
    float min_ = 0, max_ = 100, value_ = 0;
    bool visible_ = false, enabled_ = true;
};
