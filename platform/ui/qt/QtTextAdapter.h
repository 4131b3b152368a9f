#pragma once
// A Text over a QLineEdit (a QPlainTextEdit when multi-line). Key strokes go to
// the model before the widget (KeyDown, KeyPress, the edit, Change, KeyUp) and
// are swallowed; edits that come another way (paste) are reported as a new text.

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
    Text& text_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
};

}  // namespace ui::qt
