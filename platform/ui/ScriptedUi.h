#pragma once
// The UiServices test double: it records every box, dialog, pointer change,
// key-state query, pump, top-most call, form showing, popup and help page with
// its exact texts, answers from the script the test queued, and reports a
// failure (with the texts) for a dialog the script did not expect, a wrong
// dialog, a text or title that differs, or a modal form its script left open.
// Metrics are fixed: screen 1280 x 1024 pixels, 15 twips per pixel, a text 100
// twips per character plus 60 wide and 195 twips per line high.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/FormHost.h"
#include "ui/UiServices.h"

namespace ui {

class ScriptedUi : public UiServices, public FormHost {
public:
    // One recorded call: its kind ("messageBox", "inputBox", "fileOpen", "fileSave",
    // "chooseColour", "mousePointer", "keyState", "pumpEvents", "setTopMost", "show",
    // "hide", "unload", "popup", "help", "browser", "endProgram") and its arguments as texts.
    struct Call {
        std::string kind;
        std::vector<std::string> args;
        std::string describe() const;
    };

    // The default failure: thrown, so that a test without a handler stops.
    class Failure : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };
    // What endProgram throws in place of ending the test.
    struct ProgramEnded {
        int status;
    };

    ScriptedUi();
    ~ScriptedUi() override;

    // Answers, taken in the order queued; an expected text or title is checked.
    ScriptedUi& answerMessage(MsgResult answer, std::optional<std::string> text = {},
                              std::optional<std::string> title = {});
    ScriptedUi& answerInput(std::string answer, std::optional<std::string> prompt = {},
                            std::optional<std::string> title = {});
    ScriptedUi& answerFileOpen(FileDialogResult answer, std::optional<std::string> title = {});
    ScriptedUi& answerFileSave(FileDialogResult answer, std::optional<std::string> title = {});
    ScriptedUi& answerColour(std::optional<Colour> answer);
    // The entry chosen in the next popup ("" closes it without a choice).
    ScriptedUi& answerPopup(std::string choice);
    // Runs whenever the named form is shown modally; it must hide or unload it.
    void onModal(const std::string& formName, std::function<void(Form&)> script);
    // Runs at the next pumpEvents (a second click while a long operation yields).
    void atNextPump(std::function<void()> action);
    void setKeyDown(Key key, bool down);
    // One press between two queries ("pressed since the last query").
    void pressKey(Key key);
    // Strict: an Ok-only box needs a queued answer too.
    void setStrict(bool on) { strict_ = on; }
    void setFailureHandler(std::function<void(const std::string&)> handler) { onFailure_ = std::move(handler); }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> calls(const std::string& kind) const;
    std::vector<MessageBoxRequest> messages() const { return messages_; }
    const std::vector<std::string>& failures() const { return failures_; }
    // Answers queued but not used yet, described.
    std::vector<std::string> pendingAnswers() const;
    int pumpCount() const { return pumps_; }
    void clearRecords();

    // UiServices
    void setMousePointer(MousePointer pointer) override;
    MousePointer mousePointer() override { return pointer_; }
    bool keyState(Key key) override;
    void pumpEvents() override;
    void setTopMost(Form& form, bool showWithoutActivating) override;
    ScreenSize screenPixels() override { return screen_; }
    void setScreenPixels(int width, int height) { screen_ = {width, height}; }
    double twipsPerPixel() override { return 15.0; }
    int textWidth(const Font& font, std::string_view text) override;
    int textHeight(const Font& font, std::string_view text, int wrapWidth = 0) override;
    void helpNavigated(const std::string& url, bool newWindow) override;
    // Recorded as "browser"; nothing opens.
    void openInBrowser(const std::string& url) override;
    // Recorded as "endProgram", then throws ProgramEnded.
    [[noreturn]] void endProgram(int status) override;
    FormHost& formHost() override { return *this; }

    // FormHost
    void showForm(Form& form, ShowMode mode, Form* owner) override;
    void runModal(Form& form) override;
    void hideForm(Form& form) override;
    void formUnloaded(Form& form) override;
    void formChanged(Form&) override {}
    void focusChanged(Control*) override {}
    void formDestroyed(Form&) override {}

protected:
    MsgResult doMessageBox(const MessageBoxRequest& request) override;
    std::string doInputBox(const InputBoxRequest& request) override;
    FileDialogResult doFileOpen(const FileDialogRequest& request) override;
    FileDialogResult doFileSave(const FileDialogRequest& request) override;
    std::optional<Colour> doChooseColour(Colour initial, bool startFromInitial) override;
    std::string doPopupMenu(const std::string& owner, const std::vector<MenuEntry>& entries) override;

private:
    enum class Kind { Message, Input, FileOpen, FileSave, Colour, Popup };
    struct Answer {
        Kind kind = Kind::Message;
        MsgResult message = MsgResult::Ok;
        std::string text;
        FileDialogResult file;
        std::optional<ui::Colour> colour;
        std::optional<std::string> expectText, expectTitle;
        std::string describe() const;
    };

    void record(std::string kind, std::vector<std::string> args);
    void fail(const std::string& message);
    // The next answer when it is of this kind; otherwise a failure naming both.
    std::optional<Answer> take(Kind kind, const std::string& what);
    void check(const char* field, const std::optional<std::string>& expected, const std::string& actual,
               const std::string& what);

    std::vector<Call> calls_;
    std::vector<MessageBoxRequest> messages_;
    std::vector<std::string> failures_;
    std::deque<Answer> answers_;
    std::map<std::string, std::function<void(Form&)>> modalScripts_;
    std::deque<std::function<void()>> atPump_;
    std::map<Key, bool> down_, latched_;
    MousePointer pointer_ = MousePointer::Default;
    ScreenSize screen_{1280, 1024};
    bool strict_ = false;
    int pumps_ = 0;
    std::function<void(const std::string&)> onFailure_;
};

namespace test {
using ScriptedUi = ui::ScriptedUi;
}

}  // namespace ui
