/*
 * Shows a combo control in a QComboBox and lets the model decide what each pick and key does.
 * Picks, typed text and filtered keys go to the user face, and sync then rewrites entries,
 * selection and edit text with the box's signals blocked.
 */
#include "ui/qt/QtComboAdapter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtComboAdapter::QtComboAdapter(Combo& combo, QtFormHost& host)
    : QtControlAdapter(combo, new QComboBox, host), combo_(combo), qcombo_(static_cast<QComboBox*>(widget())) {
    connect(qcombo_, &QComboBox::activated, this, [this](int i) {
        if (!control()) return;
        combo_.user().pick(i);
        if (control()) sync();
    });
}

void QtComboAdapter::sync() {
    QSignalBlocker block(qcombo_);
    bool editable = combo_.style() == ComboStyle::DropDownCombo;
    // Each switch to editable gives the box a new line edit, so the filter and the connection are
    // made here, once per line edit.
    if (qcombo_->isEditable() != editable) {
        qcombo_->setEditable(editable);
        if (editable) {
            qcombo_->lineEdit()->installEventFilter(this);
            connect(qcombo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
                if (control()) combo_.user().editText(fromQ(t));
            });
        }
    }
    int n = combo_.listCount();
    while (qcombo_->count() > n) qcombo_->removeItem(qcombo_->count() - 1);
    while (qcombo_->count() < n) qcombo_->addItem(QString());
    for (int i = 0; i < n; ++i)
        if (qcombo_->itemText(i) != toQ(combo_.list(i))) qcombo_->setItemText(i, toQ(combo_.list(i)));
    // The index goes before the edit text, because choosing an entry overwrites that text.
    qcombo_->setCurrentIndex(combo_.listIndex());
    if (editable) qcombo_->setEditText(toQ(combo_.text()));
}

bool QtComboAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (control()) {
        if (event->type() == QEvent::Wheel && watched == qcombo_) return true;
        if (event->type() == QEvent::KeyPress && (watched == qcombo_ || watched == qcombo_->lineEdit())) {
            auto* k = static_cast<QKeyEvent*>(event);
            int code = keyCode(*k);
            char32_t ch = keyChar(*k);
            if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)))
                return false;  // opens the list
            if (movesFocus(*k)) return false;
            if (pressFormButton(*k)) return true;
            if (qcombo_->isEditable() && ch == 0 && code != 38 && code != 40) return false;
            combo_.user().key(code, shiftMask(k->modifiers()), qcombo_->isEditable() ? 0 : ch);
            if (control()) sync();
            // An editable box still gets typed keys: its line edit inserts them and textEdited
            // reports the result. Up (38) and Down (40) end here, or Qt would move the selection a
            // second time.
            return !qcombo_->isEditable() || code == 38 || code == 40;
        }
    }
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt
