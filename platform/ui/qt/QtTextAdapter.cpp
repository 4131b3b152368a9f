#include "ui/qt/QtTextAdapter.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <algorithm>

#include "ui/Keys.h"
#include "ui/qt/QtConvert.h"

namespace ui::qt {

namespace {
QWidget* makeEditor(Text& t) {
    if (t.multiLine()) return new QPlainTextEdit;
    return new QLineEdit;
}

// QLineEdit's own limit when it has none
constexpr int kNoLimit = 32767;

bool isCtrlY(const QKeyEvent& k) {
    return k.key() == Qt::Key_Y && (k.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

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
    // Whatever the widget edits (keys, paste, cut, undo, a drop, the context
    // menu) and every caret move or selection (keys, the mouse, select all)
    // reach the model; the model hears each key first (eventFilter).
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
    const int modelStart = modelPlace(now, start, plain_ != nullptr);
    {
        // the widget keeps its caret while it is still editing
        const QScopedValueRollback<bool> editing(widgetEditing_, true);
        text_.user().replaceText(now, modelStart, modelPlace(now, end, plain_ != nullptr) - modelStart);
    }
    // a refusal (the form busy), a cut to the longest text or a handler's own
    // text shows what the model keeps
    if (control() && text_.text() != now) sync();
}

void QtTextAdapter::selectionEdited() {
    if (!control()) return;
    if (line_) made_.remember(*line_);
    // a text change reports its caret with the text
    const std::string& t = text_.text();
    if (line_ ? fromQ(line_->text()) != t : plainText(*plain_) != ui::qt::shownText(t)) return;
    int start = 0, end = 0;
    widgetSelection(start, end);
    const int modelStart = modelPlace(t, start, plain_ != nullptr);
    text_.user().selectionMoved(modelStart, modelPlace(t, end, plain_ != nullptr) - modelStart);
}

void QtTextAdapter::sync() {
    const std::string& t = text_.text();
    const int start = widgetPlace(t, text_.selStart(), plain_ != nullptr);
    const int end = widgetPlace(t, text_.selStart() + text_.selLength(), plain_ != nullptr);
    if (line_) {
        QSignalBlocker block(line_);
        const QString shown = toQ(t);
        // the widget types no more than the model keeps, and cuts nothing the
        // model holds (a limit set after the text); a new limit is a new text
        // to QLineEdit, which forgets its undo steps, so it is set only when it changes
        const int limit = text_.maxLength() > 0 ? std::max(text_.maxLength(), static_cast<int>(shown.size())) : kNoLimit;
        if (line_->maxLength() != limit) line_->setMaxLength(limit);
        const bool reset = line_->text() != shown;
        if (reset) line_->setText(shown);
        line_->setReadOnly(text_.locked());
        if (reset || !widgetEditing_) showSelection(*line_, start, end, made_);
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

// A key reaches the model first (KeyDown, KeyPress, which may swallow or
// change it), then the widget makes it as any Qt box does (Shift and Ctrl on
// the caret keys, Ctrl+Backspace, undo, paste ...), the model following the
// widget's text and selection (Change), and KeyUp comes last.
bool QtTextAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (control() && event->type() == QEvent::KeyPress && (watched == line_ || watched == plain_)) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter and Escape in a one-line box press the form's default or cancel
        // button, when it has one, as anywhere else on the form; a multi-line
        // box keeps Enter for its lines.
        if ((line_ || k->key() == Qt::Key_Escape) && pressFormButton(*k)) return true;
        // Tab, which moves the focus, and a modifier alone go straight to Qt
        if (!movesFocus(*k) && !isModifierKey(*k) && (keyCode(*k) != 0 || keyChar(*k) != 0)) {
            int code = keyCode(*k);
            const int shift = shiftMask(k->modifiers());
            const char32_t typed = keyChar(*k);
            char32_t ch = typed;
            const KeyTaken taken = text_.user().keyStart(code, shift, ch);
            if (taken == KeyTaken::None) return true;
            // Escape, and Enter in a one-line box, are the form's keys: the
            // widget does nothing with them
            const bool formKey = k->key() == Qt::Key_Escape ||
                                 (line_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter));
            if (taken == KeyTaken::Acts && control() && !formKey) {
                // Ctrl+Y redoes as Ctrl+Shift+Z does, on every platform
                if (isCtrlY(*k)) {
                    if (!text_.locked()) line_ ? line_->redo() : plain_->redo();
                } else {
                    passKey(*widget_, *k, typed, ch);
                }
            }
            if (control()) text_.user().keyEnd(keyCode(*k), shift);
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
