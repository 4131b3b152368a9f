#include "ui/qt/QtTextAdapter.h"

#include <QKeyEvent>

#include "ui/Keys.h"
#include "ui/qt/QtConvert.h"

namespace ui::qt {

namespace {
QWidget* makeEditor(Text& t) {
    if (t.multiLine()) return new QPlainTextEdit;
    return new QLineEdit;
}

// Keys the model edits itself; the rest (Tab, shortcuts) stay with Qt.
bool modelKey(int code, char32_t ch) {
    return ch != 0 || code == keys::Back || code == keys::Delete || code == keys::Left || code == keys::Right ||
           code == keys::Home || code == keys::End;
}
}  // namespace

QtTextAdapter::QtTextAdapter(Text& text, QtFormHost& host)
    : QtControlAdapter(text, makeEditor(text), host), text_(text) {
    line_ = qobject_cast<QLineEdit*>(widget());
    plain_ = qobject_cast<QPlainTextEdit*>(widget());
    if (line_) {
        connect(line_, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (control()) text_.user().replaceText(fromQ(t));
        });
        connect(line_, &QLineEdit::cursorPositionChanged, this, [this](int, int) {
            if (control()) text_.user().selectionMoved(line_->selectionStart() >= 0 ? line_->selectionStart() : line_->cursorPosition(),
                                                       static_cast<int>(line_->selectedText().size()));
        });
    } else {
        // Tab moves to the next control, as from every other control
        plain_->setTabChangesFocus(true);
        watch(plain_->viewport());
        plain_->installEventFilter(this);
    }
}

void QtTextAdapter::sync() {
    const std::string& t = text_.text();
    if (line_) {
        QSignalBlocker block(line_);
        if (fromQ(line_->text()) != t) line_->setText(toQ(t));
        line_->setReadOnly(text_.locked());
        if (text_.selLength() > 0)
            line_->setSelection(text_.selStart(), text_.selLength());
        else
            line_->setCursorPosition(text_.selStart());
    } else {
        QSignalBlocker block(plain_);
        if (fromQ(plain_->toPlainText()) != t) plain_->setPlainText(shownText(t));
        plain_->setReadOnly(text_.locked());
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
        if (modelKey(code, ch) || (plain_ && code == keys::Return)) {
            text_.user().key(code, shiftMask(k->modifiers()), ch);
            if (control()) sync();
            return true;
        }
    }
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt
