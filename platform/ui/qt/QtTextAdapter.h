#pragma once
// A Text over a QLineEdit (a QPlainTextEdit when multi-line). Key strokes that
// type or delete go to the model before the widget (KeyDown, KeyPress, the
// edit, Change, KeyUp) and are swallowed; every other edit of the widget's
// (paste, cut, undo, a drop) is reported as a new text with the widget's
// selection, and every caret move and selection as the model's selection.
// A key the model took as an edit is then the widget's own edit too, so that
// Ctrl+Z and Ctrl+Y (Ctrl+Shift+Z) undo and redo typing as in any Qt box.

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
    QString widgetText() const;
    void followModelKey(int code);

    Text& text_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    bool widgetEditing_ = false;
    bool modelKeyRunning_ = false;  // the model takes a key; the widget follows after
};

}  // namespace ui::qt
