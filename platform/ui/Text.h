#pragma once
// A text box. Setting text raises Change when it changes; text longer than
// maxLength (characters, 0 = no limit) is cut. Validate is raised when the focus
// is about to leave the box for another control of the same form; cancel keeps
// the focus here and the action that moved it does not happen.

#include <string>

#include "ui/Colour.h"
#include "ui/Control.h"
#include "ui/Keys.h"

namespace ui {

class Text : public Control {
public:
    Text(Form& form, std::string name);
    bool canFocus() const override { return true; }

    const std::string& text() const;
    void setText(std::string text);
    int maxLength() const;
    void setMaxLength(int n);
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    std::string selText() const;
    void setSelText(const std::string& text);  // replaces the selection
    bool multiLine() const;
    void setMultiLine(bool on);
    bool locked() const;
    void setLocked(bool on);
    Colour backColor() const;
    void setBackColor(Colour c);

    Event<> change;
    Event<int&, int> keyDown;
    Event<int&> keyPress;
    Event<int&, int> keyUp;
    Event<bool&> validate;

    class User {
    public:
        explicit User(Text& t) : t_(t) {}
        // KeyDown, KeyPress for a character (swallowable), the edit, Change, KeyUp.
        bool key(int keyCode, int shift = 0, char32_t ch = 0);
        bool type(std::string_view text);
        // A key an editor widget makes itself, in two halves around the
        // widget's edit (which reaches the model as replaceText and
        // selectionMoved): KeyDown and, for a character, KeyPress; keyCode
        // and ch become what the handlers left. Then KeyUp, unless the first
        // half gave KeyTaken::None.
        KeyTaken keyStart(int& keyCode, int shift, char32_t& ch);
        void keyEnd(int keyCode, int shift);
        // The text changed by other means than key strokes (paste, a drop,
        // undo): Change, with the caret at the end or with the selection the
        // editor shows (characters; a length < 0 puts the caret at the end).
        bool replaceText(std::string text, int selStart = 0, int selLength = -1);
        void selectionMoved(int start, int length);

    private:
        Text& t_;
    };
    User& user() { return user_; }

private:
    struct State {
        std::string text;
        int maxLength = 0;
        int selStart = 0, selLength = 0;
        bool multiLine = false;
        bool locked = false;
        Colour backColor = 0x80000005;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }
    std::string limited(std::string text) const;
    void changeText(std::string text, int caret, int length = 0);

    State s_;
    State declared_;
    User user_{*this};
};

}  // namespace ui
