#pragma once
// A Label over a QLabel: caption, alignment, colours, bold font, border; a press
// on it is the label's Click.

#include <QLabel>

#include "ui/Label.h"
#include "ui/qt/QtControlAdapter.h"

namespace ui::qt {

class QtLabelAdapter : public QtControlAdapter {
    Q_OBJECT
public:
    QtLabelAdapter(Label& label, QtFormHost& host);

protected:
    void sync() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Label& label_;
    QLabel* qlabel_;
};

}  // namespace ui::qt
