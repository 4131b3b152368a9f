#pragma once
// The controls without user input, each over a plain Qt widget: Line (a QFrame
// line), Image (a QLabel with the picture), Progress (a QProgressBar),
// StatusBar (a QStatusBar of labels), RichText (a read-only QTextEdit) and
// HelpView (a QTextBrowser showing local help pages).

#include <QWidget>

#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtPlainAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtPlainAdapter(Control& control, QtFormHost& host);

protected:
    void sync() override;
};

}  // namespace ui::qt
