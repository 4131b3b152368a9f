#include "ui/qt/QtTextAdapter.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextCursor>

#include "ui/Keys.h"
#include "ui/Utf8.h"
#include "ui/qt/QtConvert.h"

namespace ui::qt {

namespace {
QWidget* makeEditor(Text& t) {
    if (t.multiLine()) return new QPlainTextEdit;
    return new QLineEdit;
}

// Keys the model edits itself; the rest (Tab, shortcuts) stay with Qt. A
// multi-line box leaves the caret keys to Qt, which moves by lines.
bool modelKey(int code, char32_t ch, bool multiLine) {
    if (ch != 0 || code == keys::Back || code == keys::Delete) return true;
    if (multiLine) return code == keys::Return;
    return code == keys::Left || code == keys::Right || code == keys::Home || code == keys::End;
}

// A place in the model's text (characters, "\r\n" two of them) and the same
// place in the widget's (UTF-16 units, a multi-line box's break one of them),
// walked to `pos` counted in the widget's units or in the model's.
struct Place {
    int model = 0, shown = 0;
};

Place walkTo(const std::string& text, int pos, bool inWidget, bool multiLine) {
    Place p;
    std::size_t at = 0;
    while ((inWidget ? p.shown : p.model) < pos && at < text.size()) {
        if (multiLine && text.compare(at, 2, "\r\n") == 0) {
            at += 2;
            p.model += 2;
            p.shown += 1;
            continue;
        }
        const char32_t c = utf8::decode(text, at);
        p.model += 1;
        p.shown += c > 0xFFFF ? 2 : 1;
    }
    return p;
}

bool isCtrlY(const QKeyEvent& k) {
    return k.key() == Qt::Key_Y && (k.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

int toWidget(const std::string& text, int pos, bool multiLine) { return walkTo(text, pos, false, multiLine).shown; }
int toModel(const std::string& text, int pos, bool multiLine) { return walkTo(text, pos, true, multiLine).model; }

// A multi-line box's text with "\n" breaks (toPlainText would also turn
// no-break spaces into spaces).
QString plainText(const QPlainTextEdit& e) {
    QString t = e.document()->toRawText();
    for (QChar& c : t)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    return t;
}

// The widget's text in the model's breaks: "\r\n", or "\n" where the model's
// text breaks its lines so.
std::string modelText(const QString& shown, const std::string& before) {
    std::string t = fromQ(shown);
    if (before.find('\n') != std::string::npos && before.find("\r\n") == std::string::npos) return t;
    std::string out;
    out.reserve(t.size());
    for (char c : t) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
}  // namespace

QtTextAdapter::QtTextAdapter(Text& text, QtFormHost& host)
    : QtControlAdapter(text, makeEditor(text), host), text_(text) {
    line_ = qobject_cast<QLineEdit*>(widget());
    plain_ = qobject_cast<QPlainTextEdit*>(widget());
    // Whatever the widget edits itself (paste, cut, undo, a drop, the context
    // menu) and every caret move or selection (the mouse, select all) reach
    // the model; the model's own keys are swallowed before (eventFilter).
    if (line_) {
        connect(line_, &QLineEdit::textChanged, this, [this] { textEdited(); });
        connect(line_, &QLineEdit::cursorPositionChanged, this, [this] { selectionEdited(); });
        connect(line_, &QLineEdit::selectionChanged, this, [this] { selectionEdited(); });
    } else {
        // Tab moves to the next control, as from every other control
        plain_->setTabChangesFocus(true);
        watch(plain_->viewport());
        plain_->installEventFilter(this);
        connect(plain_, &QPlainTextEdit::textChanged, this, [this] { textEdited(); });
        connect(plain_, &QPlainTextEdit::cursorPositionChanged, this, [this] { selectionEdited(); });
        connect(plain_, &QPlainTextEdit::selectionChanged, this, [this] { selectionEdited(); });
    }
}

void QtTextAdapter::widgetSelection(int& start, int& end) const {
    if (line_) {
        start = line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
        end = line_->hasSelectedText() ? line_->selectionEnd() : start;
    } else {
        const QTextCursor c = plain_->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    }
}

void QtTextAdapter::textEdited() {
    if (!control()) return;
    const std::string before = text_.text();
    const std::string now = line_ ? fromQ(line_->text()) : modelText(plainText(*plain_), before);
    if (now == before) return selectionEdited();
    int start = 0, end = 0;
    widgetSelection(start, end);
    const int modelStart = toModel(now, start, plain_ != nullptr);
    {
        // the widget keeps its caret while it is still editing
        const QScopedValueRollback<bool> editing(widgetEditing_, true);
        text_.user().replaceText(now, modelStart, toModel(now, end, plain_ != nullptr) - modelStart);
    }
    // a refusal (the form busy), a cut to the longest text or a handler's own
    // text shows what the model keeps
    if (control() && text_.text() != now) sync();
}

void QtTextAdapter::selectionEdited() {
    if (!control()) return;
    // a text change reports its caret with the text
    const std::string& t = text_.text();
    if (line_ ? fromQ(line_->text()) != t : plainText(*plain_) != ui::qt::shownText(t)) return;
    int start = 0, end = 0;
    widgetSelection(start, end);
    const int modelStart = toModel(t, start, plain_ != nullptr);
    text_.user().selectionMoved(modelStart, toModel(t, end, plain_ != nullptr) - modelStart);
}

QString QtTextAdapter::widgetText() const { return line_ ? line_->text() : plainText(*plain_); }

// The model's key changed the text: the widget makes the same edit as that key
// would (typing over its selection, Backspace, Delete), so that its undo
// history has it as a Qt box has typing. The run replaced is the one that
// differs, found from the widget's caret; a handler's own text of the key is
// one edit of that run.
void QtTextAdapter::followModelKey(int code) {
    const QString want = line_ ? toQ(text_.text()) : ui::qt::shownText(text_.text());
    const QString now = widgetText();
    if (now == want) return;
    int a = 0, b = 0;
    widgetSelection(a, b);
    const int n = static_cast<int>(now.size()), m = static_cast<int>(want.size());
    const int headMost = code == keys::Back && a == b ? a - 1 : a;
    int head = 0, tail = 0;
    while (head < headMost && head < n && head < m && now[head] == want[head]) ++head;
    while (tail < n - head && tail < m - head && now[n - 1 - tail] == want[m - 1 - tail]) ++tail;
    // a character of two units stays whole
    if (head > 0 && ((head < n && now[head].isLowSurrogate()) || (head < m && want[head].isLowSurrogate()))) --head;
    if (tail > 0 && (now[n - tail].isLowSurrogate() || want[m - tail].isLowSurrogate())) --tail;
    const int from = head, to = n - tail;
    const QString put = want.mid(head, m - head - tail);
    const bool typedOver = from == a && to == b, backspace = put.isEmpty() && a == b && to == a,
               deleted = put.isEmpty() && a == b && from == a;
    if (line_) {
        if (typedOver) {
            line_->insert(put);
        } else if (backspace) {
            line_->backspace();
        } else if (deleted) {
            line_->del();
        } else {
            line_->setSelection(from, to - from);
            line_->insert(put);
        }
    } else {
        QTextCursor c = plain_->textCursor();
        if (typedOver) {
            c.insertText(put);
        } else if (backspace) {
            c.deletePreviousChar();
        } else if (deleted) {
            c.deleteChar();
        } else {
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            c.insertText(put);
        }
        plain_->setTextCursor(c);
    }
}

void QtTextAdapter::sync() {
    if (modelKeyRunning_) return;  // the widget follows once the key is done
    const std::string& t = text_.text();
    const int start = toWidget(t, text_.selStart(), plain_ != nullptr);
    const int end = toWidget(t, text_.selStart() + text_.selLength(), plain_ != nullptr);
    if (line_) {
        QSignalBlocker block(line_);
        const bool reset = fromQ(line_->text()) != t;
        if (reset) line_->setText(toQ(t));
        line_->setReadOnly(text_.locked());
        if (reset || !widgetEditing_) {
            if (end > start)
                line_->setSelection(start, end - start);
            else
                line_->setCursorPosition(start);
        }
    } else {
        QSignalBlocker block(plain_);
        const QString shown = ui::qt::shownText(t);
        const bool reset = plainText(*plain_) != shown;
        if (reset) plain_->setPlainText(shown);
        plain_->setReadOnly(text_.locked());
        QTextCursor c = plain_->textCursor();
        if ((reset || !widgetEditing_) && (c.selectionStart() != start || c.selectionEnd() != end)) {
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            plain_->setTextCursor(c);
        }
    }
    QPalette p = widget_->palette();
    p.setColor(QPalette::Base, toQColor(text_.backColor(), QPalette()));
    widget_->setPalette(p);
}

bool QtTextAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (control() && event->type() == QEvent::KeyPress && (watched == line_ || watched == plain_)) {
        auto* k = static_cast<QKeyEvent*>(event);
        int code = keyCode(*k);
        char32_t ch = keyChar(*k);
        // Enter and Escape in a one-line box press the form's default or cancel
        // button, when it has one, as anywhere else on the form; a multi-line
        // box keeps Enter for its lines.
        if ((line_ || k->key() == Qt::Key_Escape) && pressFormButton(*k)) return true;
        if (modelKey(code, ch, plain_ != nullptr)) {
            {
                const QScopedValueRollback<bool> running(modelKeyRunning_, true);
                text_.user().key(code, shiftMask(k->modifiers()), ch);
            }
            if (control()) {
                {
                    const QSignalBlocker block(widget_);
                    followModelKey(code);
                }
                sync();
            }
            return true;
        }
        // Ctrl+Y redoes as Ctrl+Shift+Z does, on every platform
        if (isCtrlY(*k)) {
            if (!text_.locked()) line_ ? line_->redo() : plain_->redo();
            return true;
        }
    }
    if (control() && event->type() == QEvent::ShortcutOverride && (watched == line_ || watched == plain_) &&
        isCtrlY(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt
