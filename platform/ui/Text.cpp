/*
 * Edits a text together with its caret and selection. Positions count characters while the string
 * is UTF-8, so they go through utf8::offset before bytes are replaced. Edits from code, keys and
 * replaceText meet in changeText, which applies the length limit, fits the selection and raises
 * the event. A key passes keyStart, then the edit, then keyEnd, and handlers can alter or swallow
 * it on the way.
 */
#include "ui/Text.h"

#include <algorithm>

#include "ui/EditKeys.h"
#include "ui/Errors.h"
#include "ui/Forms.h"
#include "ui/Keys.h"
#include "ui/Utf8.h"

namespace ui {

Text::Text(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Text) {}

std::string Text::limited(std::string text) const {
    if (s_.maxLength > 0 && static_cast<int>(utf8::length(text)) > s_.maxLength)
        return utf8::mid(text, 0, static_cast<std::size_t>(s_.maxLength));
    return text;
}

void Text::changeText(std::string text, int caret, int length) {
    text = limited(std::move(text));
    int len = static_cast<int>(utf8::length(text));
    // Both values are fitted to the text after cutting, before handlers can read them: caret 4 and
    // length 5 in 6 characters select 2.
    s_.selStart = std::clamp(caret, 0, len);
    s_.selLength = std::clamp(length, 0, len - s_.selStart);
    // The caret may have moved although the text is the same, so the content is notified but
    // change is not raised.
    if (text == s_.text) {
        notifyContent();
        return;
    }
    s_.text = std::move(text);
    notifyContent();
    change.raise();
}

const std::string& Text::text() const { use(); return s_.text; }

void Text::setText(std::string text) {
    use();
    changeText(std::move(text), 0);
}

int Text::maxLength() const { use(); return s_.maxLength; }

void Text::setMaxLength(int n) {
    use();
    if (n < 0) raiseError(errInvalidValue, name(), "maxLength " + std::to_string(n));
    // A longer text already in the box stays; the limit is applied at the next changeText.
    s_.maxLength = n;
}

int Text::selStart() const { use(); return s_.selStart; }
int Text::selLength() const { use(); return s_.selLength; }

void Text::setSelStart(int start) {
    use();
    int len = static_cast<int>(utf8::length(s_.text));
    s_.selStart = std::clamp(start, 0, len);
    // Setting the start drops the selection, so callers set selStart first and selLength after it.
    s_.selLength = 0;
    notifyContent();
}

void Text::setSelLength(int length) {
    use();
    int len = static_cast<int>(utf8::length(s_.text));
    s_.selLength = std::clamp(length, 0, len - s_.selStart);
    notifyContent();
}

std::string Text::selText() const {
    use();
    return utf8::mid(s_.text, static_cast<std::size_t>(s_.selStart), static_cast<std::size_t>(s_.selLength));
}

void Text::setSelText(const std::string& text) {
    use();
    std::size_t b = utf8::offset(s_.text, s_.selStart);
    std::size_t e = utf8::offset(s_.text, s_.selStart + s_.selLength);
    // Edited in a copy, because changeText compares against s_.text to decide whether to raise
    // change.
    std::string t = s_.text;
    t.replace(b, e - b, text);
    // The caret lands behind the inserted text: "abc" put in at 3 leaves it at 6.
    changeText(std::move(t), s_.selStart + static_cast<int>(utf8::length(text)));
}

bool Text::multiLine() const { use(); return s_.multiLine; }
void Text::setMultiLine(bool on) { use(); s_.multiLine = on; notifyContent(); }
bool Text::locked() const { use(); return s_.locked; }
void Text::setLocked(bool on) { use(); s_.locked = on; notifyContent(); }
Colour Text::backColor() const { use(); return s_.backColor; }
void Text::setBackColor(Colour c) { use(); s_.backColor = c; notifyContent(); }

KeyTaken Text::User::keyStart(int& keyCode, int shift, char32_t& ch) {
    Text& t = t_;
    if (!t.acceptsInput()) return KeyTaken::None;
    if (!t.hasFocus() && !Forms::moveFocus(t)) return KeyTaken::None;
    t.keyDown.raise(keyCode, shift);
    // A handler that sets the code to 0 stops the key before keyPress. Swallowed still lets key()
    // raise keyUp, which None does not.
    if (keyCode == 0) return KeyTaken::Swallowed;
    if (ch != 0) {
        int ascii = static_cast<int>(ch);
        t.keyPress.raise(ascii);
        // The handler may have replaced the character, for instance 97 ('a') by 65 ('A'), and the
        // edit must use the new one.
        ch = static_cast<char32_t>(ascii);
        if (ascii == 0) return KeyTaken::Swallowed;
    }
    return KeyTaken::Acts;
}

void Text::User::keyEnd(int keyCode, int shift) { t_.keyUp.raise(keyCode, shift); }

bool Text::User::key(int keyCode, int shift, char32_t ch) {
    Text& t = t_;
    // Handlers change this copy; keyUp later gets the keyCode that came in.
    int code = keyCode;
    const KeyTaken taken = keyStart(code, shift, ch);
    if (taken == KeyTaken::None) return false;
    if (taken == KeyTaken::Acts) {
        State& s = t.s_;
        if (code == keys::Return) {
            if (s.multiLine && !s.locked) {
                std::size_t b = utf8::offset(s.text, s.selStart);
                std::size_t e = utf8::offset(s.text, s.selStart + s.selLength);
                std::string nt = s.text;
                nt.replace(b, e - b, "\r\n");
                t.changeText(std::move(nt), s.selStart + 2);
            }
        } else {
            std::string nt = s.text;
            int start = s.selStart, length = s.selLength;
            // a line break of a multi-line box is one character to Backspace and Delete
            if (s.multiLine && length == 0 && (code == keys::Back || code == keys::Delete)) {
                // With the caret at 5 behind a break at 3 and 4, Backspace looks at 3 and widens
                // the edit to both characters; Delete looks from the caret on. Otherwise half a
                // break would stay behind.
                const int from = code == keys::Back ? start - 2 : start;
                if (from >= 0 && nt.compare(utf8::offset(nt, from), 2, "\r\n") == 0) {
                    start = from;
                    length = 2;
                }
            }
            if (editKeys::apply(nt, start, length, code, ch, !s.locked)) {
                if (nt != s.text) {
                    t.changeText(std::move(nt), start);
                } else {
                    s.selStart = start;
                    s.selLength = length;
                }
            }
        }
    }
    keyEnd(keyCode, shift);
    return true;
}

bool Text::User::type(std::string_view text) {
    std::size_t pos = 0;
    bool ok = true;
    while (pos < text.size()) {
        char32_t ch = utf8::decode(text, pos);
        // key stands left of && so that the remaining characters are still typed after one is
        // refused; the result is then false.
        ok = key(editKeys::codeOf(ch), 0, ch) && ok;
    }
    return ok;
}

bool Text::User::replaceText(std::string text, int selStart, int selLength) {
    if (!t_.acceptsInput() || t_.s_.locked) return false;
    if (selLength < 0) {
        // Counted before the length limit is applied; changeText pulls the caret back if the text
        // is cut.
        selStart = static_cast<int>(utf8::length(text));
        selLength = 0;
    }
    t_.changeText(std::move(text), selStart, selLength);
    return true;
}

void Text::User::selectionMoved(int start, int length) {
    int len = static_cast<int>(utf8::length(t_.s_.text));
    t_.s_.selStart = std::clamp(start, 0, len);
    t_.s_.selLength = std::clamp(length, 0, len - t_.s_.selStart);
}

}  // namespace ui
