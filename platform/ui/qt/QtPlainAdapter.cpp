/*
 * Picks a Qt widget by the control's kind at construction, then copies the control's state into it
 * on each sync. The two switches belong together: sync casts the widget statically to the type
 * that makeWidget created for the same kind, so a change to one needs the matching change in the
 * other.
 */
#include "ui/qt/QtPlainAdapter.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>

#include "ui/HelpView.h"
#include "ui/Image.h"
#include "ui/Line.h"
#include "ui/Progress.h"
#include "ui/RichText.h"
#include "ui/StatusBar.h"
#include "ui/qt/QtCanvasWidget.h"
#include "ui/qt/QtConvert.h"

namespace ui::qt {

namespace {
QWidget* makeWidget(Control& c) {
    switch (c.kind()) {
        case ControlKind::Line: return new QFrame;
        case ControlKind::Image: return new QLabel;
        case ControlKind::Progress: return new QProgressBar;
        case ControlKind::StatusBar: {
            auto* bar = new QStatusBar;
            bar->setSizeGripEnabled(false);
            return bar;
        }
        case ControlKind::HelpView: return new QTextBrowser;
        // Any kind without a case of its own gets the read-only text box, and sync copies nothing
        // into it.
        default: {
            auto* t = new QTextEdit;
            t->setReadOnly(true);
            return t;
        }
    }
}
}  // namespace

QtPlainAdapter::QtPlainAdapter(Control& control, QtFormHost& host) : QtControlAdapter(control, makeWidget(control), host) {}

void QtPlainAdapter::sync() {
    Control& c = *control();
    switch (c.kind()) {
        case ControlKind::Line: {
            auto& l = static_cast<Line&>(c);
            auto* f = static_cast<QFrame*>(widget_.data());
            // Equal sides count as a horizontal line.
            bool across = l.width() >= l.height();
            // a line in a layout runs along the side its layout leaves free
            const bool inLayout = !qobject_cast<QtCanvasWidget*>(f->parentWidget());
            // The side with the smaller maximum is the line's thickness: a maximum height of 3
            // with an unlimited width gives a horizontal line. With equal maxima the control's own
            // size decides.
            if (inLayout && f->maximumHeight() != f->maximumWidth()) across = f->maximumHeight() < f->maximumWidth();
            f->setFrameShape(across ? QFrame::HLine : QFrame::VLine);
            f->setLineWidth(l.borderWidth());
            QPalette p = f->palette();
            p.setColor(QPalette::WindowText, toQColor(l.borderColor(), QPalette()));
            f->setPalette(p);
            break;
        }
        case ControlKind::Image: {
            auto& i = static_cast<Image&>(c);
            auto* label = static_cast<QLabel*>(widget_.data());
            label->setScaledContents(i.stretch());
            // An empty path clears the picture shown before.
            label->setPixmap(i.picturePath().empty() ? QPixmap() : QPixmap(toQ(i.picturePath())));
            break;
        }
        case ControlKind::Progress: {
            auto& p = static_cast<Progress&>(c);
            auto* bar = static_cast<QProgressBar*>(widget_.data());
            // QProgressBar takes whole numbers only, so range and value are scaled by 100 to keep
            // two decimals: 0.5 in a range of 0 to 1 becomes 50 in 0 to 100. Further decimals are
            // cut off.
            bar->setRange(static_cast<int>(p.min() * 100), static_cast<int>(p.max() * 100));
            bar->setValue(static_cast<int>(p.value() * 100));
            bar->setTextVisible(false);
            break;
        }
        case ControlKind::StatusBar: {
            auto& s = static_cast<StatusBar&>(c);
            auto* bar = static_cast<QStatusBar*>(widget_.data());
            // The bar's own child labels serve as the list of panels, so nothing else has to be
            // kept in step between syncs.
            auto labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
            for (int i = static_cast<int>(labels.size()); i < s.panelCount(); ++i) {
                auto* label = new QLabel;
                label->setFrameShape(QFrame::StyledPanel);
                bar->addWidget(label, 1);
                labels.push_back(label);
            }
            // Surplus labels are hidden, not deleted, and serve again when the count grows. With 4
            // labels and 2 panels, labels 0 and 1 show panels 1 and 2, as panels count from 1, and
            // labels 2 and 3 are hidden.
            for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
                labels[i]->setVisible(i < s.panelCount());
                if (i < s.panelCount()) labels[i]->setText(shownText(s.panelText(i + 1)));
            }
            break;
        }
        case ControlKind::HelpView: {
            auto& h = static_cast<HelpView&>(c);
            auto* browser = static_cast<QTextBrowser*>(widget_.data());
            // An empty url leaves the current page showing.
            if (!h.url().empty()) {
                QUrl url(toQ(h.url()));
                // A Windows path such as C:/help/a.html parses as a URL with the one-letter scheme
                // "c", so a scheme that short means a local file, as does a relative path. Longer
                // schemes are used as they are.
                browser->setSource(url.isRelative() || url.scheme().size() <= 1 ? QUrl::fromLocalFile(toQ(h.url())) : url);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace ui::qt
