/*
 * Appends one text per call to a shared list, so a test can compare the whole order of progress
 * steps, event pumps and boxes. The setters also keep the plain state that the getters give back,
 * and numbers go through the general number text, so 3 is recorded as "value 3".
 */
#include "ndf/RecordingNdfFeedback.h"

#include "compat/Numbers.h"

void RecordingNdfFeedback::showProgressWindow(std::string_view caption) {
    calls.push_back("show " + std::string(caption));
}

// Resets only the progress state and the label; calls, boxes, pumps, the converted file name and
// queued answers outlive an unload, so a test can still read them afterwards.
void RecordingNdfFeedback::unloadProgressWindow() {
    calls.push_back("unload");
    min_ = 0;
    max_ = 100;
    value_ = 0;
    visible_ = false;
    enabled_ = true;
    label.clear();
}

void RecordingNdfFeedback::setProgressLabel(std::string_view text) {
    label = std::string(text);
    calls.push_back("label " + label);
}

void RecordingNdfFeedback::setProgressMin(float value) {
    min_ = value;
    calls.push_back("min " + compat::generalNumberText(value));
}

void RecordingNdfFeedback::setProgressMax(float value) {
    max_ = value;
    calls.push_back("max " + compat::generalNumberText(value));
}

void RecordingNdfFeedback::setProgressValue(float value) {
    value_ = value;
    calls.push_back("value " + compat::generalNumberText(value));
}

void RecordingNdfFeedback::setProgressVisible(bool visible) {
    visible_ = visible;
    calls.push_back(visible ? "visible" : "hidden");
}

void RecordingNdfFeedback::setProgressEnabled(bool enabled) {
    enabled_ = enabled;
    calls.push_back(enabled ? "enabled" : "disabled");
}

void RecordingNdfFeedback::pumpEvents() {
    ++pumps;
    calls.push_back("pump");
}

void RecordingNdfFeedback::setBusyPointer(bool busy) { calls.push_back(busy ? "hourglass" : "default pointer"); }

// Records the box before choosing the answer. Queued answers are used up oldest first and are not
// checked against the buttons, so a queued Yes is returned even for an Ok box.
NdfFeedback::Answer RecordingNdfFeedback::messageBox(std::string_view text, Buttons buttons, Icon icon,
                                                     std::string_view title) {
    boxes.push_back(Box{std::string(text), buttons, icon, std::string(title)});
    calls.push_back("box " + std::string(text));
    if (!answers_.empty()) {
        const Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}
