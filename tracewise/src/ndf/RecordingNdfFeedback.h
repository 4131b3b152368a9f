#pragma once
// Feedback for tests: keeps the progress state, records every call in order as
// one text each ("label Writing NDFs...", "value 3", "pump", "box ..."), and
// answers message boxes from a queue of scripted answers (the first button when
// the queue is empty).

#include <deque>
#include <string>
#include <vector>

#include "ndf/NdfFeedback.h"

class RecordingNdfFeedback : public NdfFeedback {
public:
    struct Box {
        std::string text;
        Buttons buttons;
        Icon icon;
        std::string title;
    };

    void showProgressWindow(std::string_view caption) override;
    void unloadProgressWindow() override;
    void setProgressLabel(std::string_view text) override;
    float progressMin() const override { return min_; }
    void setProgressMin(float value) override;
    float progressMax() const override { return max_; }
    void setProgressMax(float value) override;
    float progressValue() const override { return value_; }
    void setProgressValue(float value) override;
    bool progressVisible() const override { return visible_; }
    void setProgressVisible(bool visible) override;
    bool progressEnabled() const override { return enabled_; }
    void setProgressEnabled(bool enabled) override;
    void pumpEvents() override;
    void setBusyPointer(bool busy) override;
    void showMainWindow() override { calls.push_back("main window shown"); }
    void setConvertedFileName(std::string_view path) override {
        convertedFileName = std::string(path);
        calls.push_back("converted file " + convertedFileName);
    }
    Answer messageBox(std::string_view text, Buttons buttons, Icon icon, std::string_view title) override;

    // The answer of the next message box.
    void queueAnswer(Answer answer) { answers_.push_back(answer); }

    std::vector<std::string> calls;
    std::vector<Box> boxes;
    std::string label;
    std::string convertedFileName;
    int pumps = 0;

private:
    std::deque<Answer> answers_;
    float min_ = 0, max_ = 100, value_ = 0;
    bool visible_ = false, enabled_ = true;
};
