/*
 * Stands in for the screen and the user: dialogs, menus and modal forms are answered from a script
 * prepared beforehand. Answers of all dialog kinds wait in one queue, so they must be queued in
 * the order the dialogs will appear. A dialog call records itself, takes the front answer, checks
 * it against the request and returns it; a mismatch goes to fail(). A modal form is run by the
 * script stored under its name, and queued actions run at the next pumpEvents(). The recorded
 * calls can be read back with calls().
 */
#include "ui/ScriptedUi.h"

#include <algorithm>

#include "ui/Form.h"
#include "ui/Utf8.h"

namespace ui {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

const char* buttonsName(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok: return "Ok";
        case MsgButtons::OkCancel: return "OkCancel";
        case MsgButtons::YesNo: return "YesNo";
        case MsgButtons::YesNoCancel: return "YesNoCancel";
    }
    return "?";
}

const char* iconName(MsgIcon i) {
    switch (i) {
        case MsgIcon::None: return "None";
        case MsgIcon::Critical: return "Critical";
        case MsgIcon::Exclamation: return "Exclamation";
        case MsgIcon::Information: return "Information";
        case MsgIcon::Question: return "Question";
    }
    return "?";
}

const char* defaultName(MsgDefault d) {
    switch (d) {
        case MsgDefault::First: return "First";
        case MsgDefault::Second: return "Second";
        case MsgDefault::Third: return "Third";
    }
    return "?";
}

const char* resultName(MsgResult r) {
    switch (r) {
        case MsgResult::Ok: return "Ok";
        case MsgResult::Cancel: return "Cancel";
        case MsgResult::Yes: return "Yes";
        case MsgResult::No: return "No";
    }
    return "?";
}

// The answer Escape or the close box gives (a YesNo box has none: No).
MsgResult escapeAnswer(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok: return MsgResult::Ok;
        case MsgButtons::YesNo: return MsgResult::No;
        default: return MsgResult::Cancel;
    }
}

// Tells whether a box with these buttons could give this result, so that a scripted answer no user
// could choose is caught.
bool offers(MsgButtons b, MsgResult r) {
    switch (b) {
        case MsgButtons::Ok: return r == MsgResult::Ok;
        case MsgButtons::OkCancel: return r == MsgResult::Ok || r == MsgResult::Cancel;
        case MsgButtons::YesNo: return r == MsgResult::Yes || r == MsgResult::No;
        case MsgButtons::YesNoCancel: return r != MsgResult::Ok;
    }
    return false;
}

// Calls f with each line of the text; CR LF, LF and CR each end a line.
template <class F>
void forEachLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        f(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, so "a\r\nb" gives two lines and not an empty one
        // between them.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The rest is passed on even when empty: an empty text counts as one line, and a break at the
    // end adds an empty last line.
    f(text.substr(start));
}

}  // namespace

std::string ScriptedUi::Call::describe() const {
    std::string s = kind;
    for (auto& a : args) s.append(" \"").append(a).append("\"");
    return s;
}

// Words an answer for failure messages and pendingAnswers(); the expected text and title appear
// just when they were given.
std::string ScriptedUi::Answer::describe() const {
    std::string s;
    switch (kind) {
        case Kind::Message: s = std::string("message box answered ") + resultName(message); break;
        case Kind::Input: s = "input box answered " + quoted(text); break;
        case Kind::FileOpen: s = "open dialog answered " + (file.cancelled ? std::string("Cancel") : quoted(file.path)); break;
        case Kind::FileSave: s = "save dialog answered " + (file.cancelled ? std::string("Cancel") : quoted(file.path)); break;
        case Kind::Colour: s = "colour dialog answered " + (colour ? std::to_string(*colour) : std::string("Cancel")); break;
        case Kind::Popup: s = "popup answered " + quoted(text); break;
    }
    if (expectText) s += " for text " + quoted(*expectText);
    if (expectTitle) s += " titled " + quoted(*expectTitle);
    return s;
}

ScriptedUi::ScriptedUi() = default;
ScriptedUi::~ScriptedUi() {
    // Unregisters this object if it is still the installed one, so no pointer to it is left
    // behind; services installed later by someone else stay in place.
    if (servicesIfSet() == this) setServices(nullptr);
}

// Queues an answer at the back and returns the object, so calls can be chained. Text and title are
// optional expectations, compared when the box appears; leaving one out accepts whatever is shown.
ScriptedUi& ScriptedUi::answerMessage(MsgResult answer, std::optional<std::string> text,
                                      std::optional<std::string> title) {
    Answer a;
    a.kind = Kind::Message;
    a.message = answer;
    a.expectText = std::move(text);
    a.expectTitle = std::move(title);
    answers_.push_back(std::move(a));
    return *this;
}

ScriptedUi& ScriptedUi::answerInput(std::string answer, std::optional<std::string> prompt,
                                    std::optional<std::string> title) {
    Answer a;
    a.kind = Kind::Input;
    a.text = std::move(answer);
    a.expectText = std::move(prompt);
    a.expectTitle = std::move(title);
    answers_.push_back(std::move(a));
    return *this;
}

ScriptedUi& ScriptedUi::answerFileOpen(FileDialogResult answer, std::optional<std::string> title) {
    Answer a;
    a.kind = Kind::FileOpen;
    a.file = std::move(answer);
    a.expectTitle = std::move(title);
    answers_.push_back(std::move(a));
    return *this;
}

ScriptedUi& ScriptedUi::answerFileSave(FileDialogResult answer, std::optional<std::string> title) {
    Answer a;
    a.kind = Kind::FileSave;
    a.file = std::move(answer);
    a.expectTitle = std::move(title);
    answers_.push_back(std::move(a));
    return *this;
}

// An answer of nullopt stands for Cancel.
ScriptedUi& ScriptedUi::answerColour(std::optional<Colour> answer) {
    Answer a;
    a.kind = Kind::Colour;
    a.colour = answer;
    answers_.push_back(std::move(a));
    return *this;
}

// An empty choice stands for closing the menu without choosing.
ScriptedUi& ScriptedUi::answerPopup(std::string choice) {
    Answer a;
    a.kind = Kind::Popup;
    a.text = std::move(choice);
    answers_.push_back(std::move(a));
    return *this;
}

void ScriptedUi::onModal(const std::string& formName, std::function<void(Form&)> script) {
    // A second script for the same form name replaces the first.
    modalScripts_[formName] = std::move(script);
}

void ScriptedUi::atNextPump(std::function<void()> action) { atPump_.push_back(std::move(action)); }
void ScriptedUi::setKeyDown(Key key, bool down) { down_[key] = down; }
// Unlike setKeyDown(), this lasts for a single reading: keyState() clears it.
void ScriptedUi::pressKey(Key key) { latched_[key] = true; }

std::vector<ScriptedUi::Call> ScriptedUi::calls(const std::string& kind) const {
    std::vector<Call> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out), [&](const Call& c) { return c.kind == kind; });
    return out;
}

// Describes the answers not yet used, next one first; an empty result means the script was used
// up.
std::vector<std::string> ScriptedUi::pendingAnswers() const {
    std::vector<std::string> out;
    for (auto& a : answers_) out.push_back(a.describe());
    return out;
}

// Forgets what has happened so far. Queued answers, modal scripts, key states and actions waiting
// for a pump are kept.
void ScriptedUi::clearRecords() {
    calls_.clear();
    messages_.clear();
    failures_.clear();
    pumps_ = 0;
}

void ScriptedUi::record(std::string kind, std::vector<std::string> args) {
    calls_.push_back(Call{std::move(kind), std::move(args)});
}

// Notes the failure, then either calls the handler or throws. With a handler set, control can come
// back, so code after a fail() call must still produce a usable result.
void ScriptedUi::fail(const std::string& message) {
    failures_.push_back(message);
    if (onFailure_)
        onFailure_(message);
    else
        throw Failure(message);
}

// Takes the next answer for a dialog of the given kind. An empty result means that fail() has
// already been called, and the caller falls back to a neutral answer.
std::optional<ScriptedUi::Answer> ScriptedUi::take(Kind kind, const std::string& what) {
    if (answers_.empty()) {
        fail("unexpected " + what + " (no answer queued)");
        return std::nullopt;
    }
    Answer a = std::move(answers_.front());
    // Removed before its kind is checked, so an answer of the wrong kind is used up too and is not
    // met again by the next dialog.
    answers_.pop_front();
    if (a.kind != kind) {
        fail("expected " + a.describe() + ", but got " + what);
        return std::nullopt;
    }
    return a;
}

void ScriptedUi::check(const char* field, const std::optional<std::string>& expected, const std::string& actual,
                       const std::string& what) {
    if (expected && *expected != actual)
        fail(std::string(field) + " of " + what + ": expected " + quoted(*expected) + ", got " + quoted(actual));
}

MsgResult ScriptedUi::doMessageBox(const MessageBoxRequest& r) {
    // Recorded before an answer is looked for, so the call is on record even when fail() throws.
    record("messageBox", {r.text, buttonsName(r.buttons), iconName(r.icon), defaultName(r.defaultButton), r.title,
                          r.modality == MsgModality::System ? "System" : "Application"});
    messages_.push_back(r);
    std::string what = "message box " + quoted(r.text) + " titled " + quoted(r.title);
    // Unless strict, a plain Ok box needs no scripted answer. If the next answer is for another
    // kind of dialog, it stays queued for that dialog; if it is a message answer, it is taken and
    // checked below.
    if (r.buttons == MsgButtons::Ok && !strict_ && (answers_.empty() || answers_.front().kind != Kind::Message))
        return MsgResult::Ok;
    auto a = take(Kind::Message, what);
    if (!a) return escapeAnswer(r.buttons);
    check("text", a->expectText, r.text, what);
    check("title", a->expectTitle, r.title, what);
    // For example, Yes queued for an OkCancel box fails here, and Cancel is returned if the
    // handler lets control come back.
    if (!offers(r.buttons, a->message)) {
        fail(std::string("answer ") + resultName(a->message) + " is not a button of " + what);
        return escapeAnswer(r.buttons);
    }
    return a->message;
}

std::string ScriptedUi::doInputBox(const InputBoxRequest& r) {
    record("inputBox", {r.prompt, r.title, r.defaultText});
    std::string what = "input box " + quoted(r.prompt) + " titled " + quoted(r.title);
    auto a = take(Kind::Input, what);
    // After a failure the caller gets the empty string, not the default text of the request.
    if (!a) return {};
    check("prompt", a->expectText, r.prompt, what);
    check("title", a->expectTitle, r.title, what);
    return a->text;
}

FileDialogResult ScriptedUi::doFileOpen(const FileDialogRequest& r) {
    record("fileOpen", {r.title, r.filter, r.initDir, r.fileName, r.defaultExt});
    std::string what = "open dialog titled " + quoted(r.title);
    auto a = take(Kind::FileOpen, what);
    if (!a) return {};
    check("title", a->expectTitle, r.title, what);
    return a->file;
}

FileDialogResult ScriptedUi::doFileSave(const FileDialogRequest& r) {
    record("fileSave", {r.title, r.filter, r.initDir, r.fileName, r.defaultExt});
    std::string what = "save dialog titled " + quoted(r.title);
    auto a = take(Kind::FileSave, what);
    if (!a) return {};
    check("title", a->expectTitle, r.title, what);
    return a->file;
}

std::optional<Colour> ScriptedUi::doChooseColour(Colour initial, bool startFromInitial) {
    record("chooseColour", {std::to_string(initial), startFromInitial ? "1" : "0"});
    auto a = take(Kind::Colour, "colour dialog");
    // Gives the same result as a scripted Cancel; the two differ just by the failure noted.
    if (!a) return std::nullopt;
    return a->colour;
}

std::string ScriptedUi::doPopupMenu(const std::string& owner, const std::vector<MenuEntry>& entries) {
    std::vector<std::string> args{owner};
    // The recorded arguments are the owner followed by the entries in menu order, with "-" for a
    // separator.
    for (auto& e : entries) args.push_back(e.separator ? "-" : e.id);
    record("popup", args);
    std::string what = "popup " + quoted(owner);
    auto a = take(Kind::Popup, what);
    // An empty choice must leave before the search below, since it means no choice and not an
    // entry to look for.
    if (!a || a->text.empty()) return {};
    // Separators are skipped, so a choice can match just an entry that a user could click.
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const MenuEntry& e) { return !e.separator && e.id == a->text; });
    if (it == entries.end()) {
        fail("popup " + quoted(owner) + " offers no entry " + quoted(a->text));
        return {};
    }
    // A disabled entry is shown but cannot be picked, so choosing it is an error in the script.
    if (!it->enabled) {
        fail("popup entry " + quoted(a->text) + " is disabled");
        return {};
    }
    return a->text;
}

void ScriptedUi::setMousePointer(MousePointer pointer) {
    record("mousePointer", {std::to_string(static_cast<int>(pointer))});
    pointer_ = pointer;
}

bool ScriptedUi::keyState(Key key) {
    record("keyState", {key == Key::Shift ? "Shift" : "Control"});
    // A key counts as down when held or latched; a key not set before reads as up. After one
    // pressKey() the first reading gives true and the second false, while a held key stays down
    // until setKeyDown() releases it.
    bool result = down_[key] || latched_[key];
    latched_[key] = false;
    return result;
}

void ScriptedUi::pumpEvents() {
    record("pumpEvents", {});
    ++pumps_;
    std::deque<std::function<void()>> now;
    // The queue is emptied before the actions run. An action that calls atNextPump() therefore
    // waits for the following pump, and does not change the deque being walked here.
    now.swap(atPump_);
    for (auto& action : now) action();
}

void ScriptedUi::setTopMost(Form& form, bool showWithoutActivating) {
    record("setTopMost", {form.name(), showWithoutActivating ? "1" : "0"});
}

// Uses made-up metrics that ignore the font, so results are the same on every machine: 100 per
// character of the widest line plus 60. "abc" over "de" gives 360.
int ScriptedUi::textWidth(const Font&, std::string_view text) {
    std::size_t widest = 0;
    forEachLine(text, [&](std::string_view l) { widest = std::max(widest, utf8::length(l)); });
    return static_cast<int>(widest) * 100 + 60;
}

// Each line is 195 high, and a wrapWidth of 0 or less means no wrapping. Wrapping goes by
// character count, not by words.
int ScriptedUi::textHeight(const Font&, std::string_view text, int wrapWidth) {
    int count = 0;
    forEachLine(text, [&](std::string_view l) {
        int len = static_cast<int>(utf8::length(l));
        if (wrapWidth > 0) {
            // Takes off the same 60 margin that textWidth() adds. A width of 560 leaves 5
            // characters per line, so 12 characters take (12 + 4) / 5 = 3 lines, 585 high. At
            // least one character per line avoids a division by zero.
            int perLine = std::max(1, (wrapWidth - 60) / 100);
            // An empty line still takes up one line.
            count += std::max(1, (len + perLine - 1) / perLine);
        } else {
            ++count;
        }
    });
    return count * 195;
}

void ScriptedUi::helpNavigated(const std::string& url, bool newWindow) {
    record("help", {url, newWindow ? "new window" : "pane"});
}

void ScriptedUi::openInBrowser(const std::string& url) { record("browser", {url}); }

void ScriptedUi::endProgram(int status) {
    record("endProgram", {std::to_string(status)});
    // Leaves by exception, so the code that asked for the end does not run on; the status travels
    // with it.
    throw ProgramEnded{status};
}

void ScriptedUi::showForm(Form& form, ShowMode mode, Form* owner) {
    record("show", {form.name(), mode == ShowMode::Modal ? "modal" : "modeless", owner ? owner->name() : ""});
}

// Plays the user of a modal form: the script must leave it hidden or unloaded. Where the form
// would stay open, it is hidden after the failure is noted, so that the caller can go on.
void ScriptedUi::runModal(Form& form) {
    auto it = modalScripts_.find(form.name());
    if (it == modalScripts_.end()) {
        fail("modal form " + quoted(form.name()) + " shown without a script");
        form.hide();
        return;
    }
    // A copy, so the script may call onModal() for the same form without destroying the function
    // that is running.
    auto script = it->second;
    script(form);
    // The script may have unloaded the form, so isLoaded() is asked before visible().
    if (form.isLoaded() && form.visible()) {
        fail("modal form " + quoted(form.name()) + " is still open after its script");
        form.hide();
    }
}

void ScriptedUi::hideForm(Form& form) { record("hide", {form.name()}); }
void ScriptedUi::formUnloaded(Form& form) { record("unload", {form.name()}); }

}  // namespace ui
