#pragma once
// A Text over a QLineEdit (a QPlainTextEdit when multi-line). The widget does
// the editing: a key goes to the model first (KeyDown, KeyPress, which may
// swallow it or change its character), then the widget makes it as any Qt
// box does, and KeyUp comes last. Every edit of the widget's (a key, paste,
// cut, undo, a drop) reaches the model as a new text with the widget's
// selection (Change), and every caret move and selection as the model's
// selection; Ctrl+Y redoes as Ctrl+Shift+Z on every platform.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/Text.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtTextAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtTextAdapter(Text& text, QtFormHost& host);

protected:
    void sync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widget's own edit or caret move, into the model.
    void textEdited();
    void selectionEdited();
    // The widget's selection, start and end (UTF-16 places).
    void widgetSelection(int& start, int& end) const;

    Text& text_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    bool widgetEditing_ = false;
    LineSelection made_;
};

}  // namespace ui::qt
