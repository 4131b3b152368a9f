#pragma once
// What the NDF export and import show while they run: the shared progress
// window (caption, label, bar with Min, Max and Value, Visible, Enabled), the
// pumping of pending events, the mouse pointer, message boxes, the main
// window's visibility and the name of the converted CAD file. The NDF code
// knows no screen: the Export and Compile step passes an implementation over
// its UiServices and progress window; tests and tools pass a recording or a
// null one.

#include <string>
#include <string_view>

class NdfFeedback {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Critical, Exclamation, Information, Question };
    // The values of the platform's message box.
    enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    virtual ~NdfFeedback() = default;

    // Progress window: shown modeless over the main window, and unloaded again.
    virtual void showProgressWindow(std::string_view caption) = 0;
    virtual void unloadProgressWindow() = 0;
    virtual void setProgressLabel(std::string_view text) = 0;
    virtual float progressMin() const = 0;
    virtual void setProgressMin(float value) = 0;
    virtual float progressMax() const = 0;
    virtual void setProgressMax(float value) = 0;
    virtual float progressValue() const = 0;
    virtual void setProgressValue(float value) = 0;
    virtual bool progressVisible() const = 0;
    virtual void setProgressVisible(bool visible) = 0;
    virtual bool progressEnabled() const = 0;
    virtual void setProgressEnabled(bool enabled) = 0;

    // Lets pending events run.
    virtual void pumpEvents() = 0;
    // The hourglass while true, the default pointer while false.
    virtual void setBusyPointer(bool busy) = 0;
    // The main window made visible (the import's converter may hide it).
    virtual void showMainWindow() = 0;
    // The converted CAD file's path, which the import's callers delete when done.
    virtual void setConvertedFileName(std::string_view path) = 0;

    // A title of "" gives the application's default title.
    virtual Answer messageBox(std::string_view text, Buttons buttons, Icon icon, std::string_view title) = 0;
    // A Yes/No question: true for Yes.
    bool askYesNo(std::string_view text, Icon icon, std::string_view title) {
        return messageBox(text, Buttons::YesNo, icon, title) == Answer::Yes;
    }
};
