/*
 * Copies the Label's state into a QLabel on each sync. Presses come back through the event filter,
 * which tells the label's user face and then lets the base class handle the event too.
 */
#include "ui/qt/QtLabelAdapter.h"

#include <QEvent>

#include "ui/qt/QtConvert.h"

namespace ui::qt {

QtLabelAdapter::QtLabelAdapter(Label& label, QtFormHost& host)
    : QtControlAdapter(label, new QLabel, host), label_(label), qlabel_(static_cast<QLabel*>(widget())) {
    // A QLabel doesn't fill its background by default, so the Window colour set in sync would not
    // show.
    qlabel_->setAutoFillBackground(true);
    // The default format guesses, and would render a caption that looks like markup as rich text.
    qlabel_->setTextFormat(Qt::PlainText);
}

void QtLabelAdapter::sync() {
    qlabel_->setText(withoutMnemonics(shownText(label_.caption())));
    Qt::Alignment a = label_.alignment() == LabelAlignment::Center  ? Qt::AlignHCenter
                      : label_.alignment() == LabelAlignment::Right ? Qt::AlignRight
                                                                    : Qt::AlignLeft;
    qlabel_->setAlignment(a | Qt::AlignVCenter);
    qlabel_->setWordWrap(label_.wordWrap());
    qlabel_->setFrameShape(label_.borderStyle() ? QFrame::Box : QFrame::NoFrame);
    qlabel_->setFont(toQFont(label_.font()));
    QPalette p = qlabel_->palette();
    p.setColor(QPalette::Window, toQColor(label_.backColor(), QPalette()));
    p.setColor(QPalette::WindowText, toQColor(label_.foreColor(), QPalette()));
    qlabel_->setPalette(p);
}

bool QtLabelAdapter::eventFilter(QObject* watched, QEvent* event) {
    // The button isn't checked, so a right press clicks as well.
    if (control() && watched == qlabel_ && event->type() == QEvent::MouseButtonPress) label_.user().click();
    return QtControlAdapter::eventFilter(watched, event);
}

}  // namespace ui::qt
