/*
 * Grabs shown widgets as images and measures where their controls, captions and cells lie, turning
 * each misfit into a GoogleTest failure that names the form, grid or picture. checkShown is the
 * widest check: it delivers pending events, finds the form's window through the services' host,
 * saves its picture and goes on to expectCaptionsClear, which runs expectControlsClear first.
 * Rectangles of widgets with different parents are mapped to the window before they are compared.
 * The two grid checks stand apart and need the grid's view to exist already. main creates the
 * QApplication that the widgets depend on.
 */
#include "QtShots.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestSupport.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/qt/QtCanvasWidget.h"
#include "ui/qt/QtFormHost.h"
#include "ui/qt/QtUiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/qt/VxView.h"
#include "vxeditor/vxeditorInstance.h"

namespace steps_test {

// qRgb sets the alpha byte, while drawnIn stores colours without it, so the mask is needed for a
// match: (255, 0, 0) gives 0xFFFF0000 and is looked up as 0xFF0000.
bool Drawn::has(int r, int g, int b) const { return colours.count(qRgb(r, g, b) & 0xFFFFFF) > 0; }

// Scans the whole grabbed picture once, counting the pixels that pass and widening a box around
// them. Sizes are in the picture's own pixels, which differ from widget units where the screen is
// scaled.
Drawn drawnIn(QWidget& view, std::optional<QRgb> only) {
    const QImage shot = view.grab().toImage();
    Drawn d;
    // The edges start inside out, so the first pixel that passes sets all four. With none, right
    // stays at -1 and the sizes stay 0.
    int left = shot.width(), right = -1, top = shot.height(), bottom = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb c = shot.pixel(x, y) & 0xFFFFFF;
            // Black is dropped before `only` is looked at, so asking for black finds nothing.
            if (c == 0 || (only && c != (*only & 0xFFFFFF))) continue;
            ++d.pixels;
            d.colours.insert(c);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right >= 0) {
        // Both edges belong to the box: left 10 and right 14 give a width of 5.
        d.width = right - left + 1;
        d.height = bottom - top + 1;
    }
    return d;
}

std::unique_ptr<vxeditor::VxView> shownView(int width, int height) {
    // The call that sets an instance also hands back the one before it. Swapping in null and
    // putting the old one straight back yields the shared pointer, and no instance is set between
    // the two calls.
    std::shared_ptr<vxeditor::VxControl> shared = vxeditor::setInstance(nullptr);
    vxeditor::setInstance(shared);
    auto view = std::make_unique<vxeditor::VxView>(shared);
    view->resize(width, height);
    view->show();
    // Delivers the pending resize and show events, so that the caller gets a view that has already
    // handled them.
    QCoreApplication::processEvents();
    return view;
}

int savedScreenshotColours(QWidget& window, const std::string& file) {
    const QImage shot = window.grab().toImage();
    const QString path = QString::fromStdString((twtest::binaryDir() / file).string());
    // Qt chooses the picture format from the file name's suffix, so a name without a known one
    // fails here.
    if (!shot.save(path)) {
        ADD_FAILURE() << "could not save " << path.toStdString();
        return 0;
    }
    // Counting on the file read back, not on the grab, also proves that the file is readable. An
    // unreadable one loads as an empty image, and the count is 0.
    const QImage saved(path);
    std::set<QRgb> colours;
    // A 300 by 200 picture is sampled at 100 by 67 points. Details one or two pixels thin can fall
    // between the points.
    for (int y = 0; y < saved.height(); y += 3)
        for (int x = 0; x < saved.width(); x += 3) colours.insert(saved.pixel(x, y));
    return static_cast<int>(colours.size());
}

void checkShown(ui::qt::QtUiServices& services, ui::Form& form, const std::string& file) {
    QCoreApplication::processEvents();
    QWidget* window = services.host().windowOf(form);
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_NE(window, nullptr) << file;
    EXPECT_TRUE(window->isVisible()) << file;
    for (ui::Control* c : form.controls()) {
        // A control with a negative left edge is parked outside the form and needs no widget.
        if (!c->visible() || c->left() < 0) continue;
        EXPECT_NE(services.host().widgetOf(*c), nullptr) << file << " " << c->name();
    }
    // A blank window can still show two colours, so the third is the first sign of content.
    EXPECT_GT(savedScreenshotColours(*window, file), 2) << file;
    expectCaptionsClear(services, form);
}

void expectHeadersFit(ui::qt::QtUiServices& services, const ui::Grid& grid) {
    // The cast gives null both for a grid without a widget and for a widget that is not a table
    // view; the next line stops on either.
    auto* view = qobject_cast<QTableView*>(services.host().widgetOf(grid));
    ASSERT_NE(view, nullptr) << grid.name();
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; view->model() && c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c)) continue;
        // The header's own size hint is the measure, so it takes in the style's margins and the
        // header font.
        EXPECT_GE(view->columnWidth(c), header->sectionSizeHint(c))
            << grid.name() << " column " << c << " " << view->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    }
}

void expectCellsFit(ui::qt::QtUiServices& services, const ui::Grid& grid) {
    auto* view = qobject_cast<QTableView*>(services.host().widgetOf(grid));
    ASSERT_NE(view, nullptr) << grid.name();
    QAbstractItemModel* model = view->model();
    ASSERT_NE(model, nullptr) << grid.name();
    // Qt's item painting keeps the focus margin plus one pixel free on each side of the text. With
    // a focus margin of 2 that takes 2 * (2 + 1) = 6 pixels from the column.
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QRect area = view->viewport()->rect();
    // Row headers are measured against the header's one shared width, and only while that header
    // is shown.
    if (QHeaderView* side = view->verticalHeader(); side->isVisible()) {
        const int headerMargin = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, side);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
            EXPECT_LE(side->fontMetrics().horizontalAdvance(text) + headerMargin, side->width())
                << grid.name() << " row header " << r << " \"" << text.toStdString() << "\"";
        }
    }
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c)) continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            // visualRect answers in the viewport's coordinates, the same as `area`, so the two can
            // be compared without mapping.
            const QRect cell = view->visualRect(index);
            EXPECT_LE(view->fontMetrics().horizontalAdvance(text) + margin, cell.width())
                << grid.name() << " cell " << r << "," << c << " \"" << text.toStdString() << "\"";
            // Only the right edge is tested; rows below the visible area pass. In a viewport 300
            // wide, right() is 299, so a cell starting at 250 may be 50 wide but not 51.
            EXPECT_LE(cell.right(), area.right())
                << grid.name() << " cell " << r << "," << c << " \"" << text.toStdString() << "\" lies past the visible area";
        }
    }
}

namespace {
// The caption's rectangle of a frame or the text's of a label, in the
// window's coordinates; empty for other widgets or no text.
QRect textRect(QWidget* w) {
    QRect r;
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (box->title().isEmpty()) return {};
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        // The style works out the caption's place from the text, font and frame, so the option
        // must carry them before subControlRect is asked.
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.lineWidth = 1;
        r = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty()) return {};
        // A label counts with its whole area inside the border, even where its text is shorter.
        r = label->contentsRect();
    } else {
        return {};
    }
    return QRect(w->mapTo(w->window(), r.topLeft()), r.size());
}

QRect inWindow(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// Inside the line a frame draws, in the window's coordinates.
QRect insideFrame(QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    const QRect line = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
    // Takes the one-pixel line off each side: a 100 by 50 frame leaves 98 by 48, so a control that
    // touches the line counts as standing out.
    return QRect(box->mapTo(box->window(), line.topLeft()), line.size()).adjusted(1, 1, -1, -1);
}

std::vector<std::pair<ui::Control*, QWidget*>> shownControls(ui::qt::QtFormHost& host, ui::Form& form) {
    std::vector<std::pair<ui::Control*, QWidget*>> shown;
    for (ui::Control* c : form.controls()) {
        QWidget* w = host.widgetOf(*c);
        // isVisible is true only when the widget's parents are shown too, so controls on a hidden
        // page or frame drop out here.
        if (w && w->isVisible()) shown.emplace_back(c, w);
    }
    return shown;
}
}  // namespace

// Compares every ordered pair of shown controls, since the rules differ by which of the two is the
// frame or the scroll area.
void expectControlsClear(ui::qt::QtFormHost& host, ui::Form& form) {
    const auto shown = shownControls(host, form);
    for (const auto& [control, w] : shown) {
        const QRect place = inWindow(w);
        // a one-line value box that a layout sizes is not as tall as several lines
        // (a box placed at its designed twips keeps its design)
        if (auto* label = qobject_cast<QLabel*>(w); label && label->frameShape() != QFrame::NoFrame &&
                                                     !label->wordWrap() && !label->text().contains('\n') &&
                                                     !qobject_cast<ui::qt::QtCanvasWidget*>(label->parentWidget())) {
            // Up to two text lines plus the border are allowed: a font height of 15 and a border
            // of 1 give a limit of 32.
            EXPECT_LE(label->height(), 2 * label->fontMetrics().height() + 2 * label->frameWidth())
                << form.name() << "." << control->name() << " is taller than its one line";
        }
        // a line runs along its place, not across it (a dot)
        if (auto* line = qobject_cast<QFrame*>(w); line && control->kind() == ui::ControlKind::Line) {
            const bool across = line->frameShape() == QFrame::HLine;
            EXPECT_TRUE(across ? w->width() >= w->height() : w->height() >= w->width())
                << form.name() << "." << control->name() << " is drawn across its place";
        }
        for (const auto& [other, o] : shown) {
            // A parent and its child overlap by nature; the climb at the end of the loop deals
            // with frames that are parents.
            if (o == w || o->isAncestorOf(w) || w->isAncestorOf(o)) continue;
            const QRect there = inWindow(o);
            if (!there.intersects(place)) continue;
            if (auto* frame = qobject_cast<QGroupBox*>(o)) {
                // a frame drawn behind another holds it whole
                if (qobject_cast<QGroupBox*>(w) && place.contains(there)) continue;
                EXPECT_TRUE(insideFrame(frame).contains(place)) << form.name() << "." << control->name() << " stands out past "
                                                   << other->name();
            } else if (auto* scroll = qobject_cast<QAbstractScrollArea*>(o)) {
                // Bars are tested apart from the viewport because they lie outside it; a hidden
                // bar covers nothing.
                for (QScrollBar* bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()})
                    EXPECT_FALSE(bar->isVisible() && inWindow(bar).intersects(place))
                        << form.name() << "." << control->name() << " lies on the scroll bar of " << other->name();
                EXPECT_FALSE(inWindow(scroll->viewport()).intersects(place))
                    << form.name() << "." << control->name() << " lies on " << other->name();
            }
        }
        // what is placed on a frame lies inside it
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* frame = qobject_cast<QGroupBox*>(p)) {
                EXPECT_TRUE(insideFrame(frame).contains(place)) << form.name() << "." << control->name()
                                                         << " stands out past its frame";
                // Only the nearest frame is asked. An outer frame is tested when the inner one has
                // its own turn as a shown control.
                break;
            }
    }
}

void expectCaptionsClear(ui::qt::QtUiServices& services, ui::Form& form) {
    expectControlsClear(services.host(), form);
    const auto shown = shownControls(services.host(), form);
    for (const auto& [control, w] : shown) {
        const QRect text = textRect(w);
        if (text.isEmpty()) continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
            // Wrapping labels are left out of the height test, but still take part in the cover
            // test below.
            EXPECT_GE(label->contentsRect().height(), label->fontMetrics().height())
                << form.name() << "." << control->name() << " is cut";
        }
        for (const auto& [other, o] : shown) {
            // what a control lies on is drawn behind it; what lies on a frame covers its caption
            if (o == w || o->isAncestorOf(w)) continue;
            // a frame is drawn behind what is placed on it: only its caption covers
            const QRect cover = qobject_cast<QGroupBox*>(o) ? textRect(o)
                                                             : QRect(o->mapTo(o->window(), QPoint(0, 0)), o->size());
            // A frame without a title has an empty caption rectangle, which intersects nothing, so
            // it covers no text.
            EXPECT_FALSE(cover.intersects(text))
                << form.name() << "." << control->name() << " is covered by " << other->name();
        }
    }
}

}  // namespace steps_test

int main(int argc, char** argv) {
    // The platform is read when the QApplication is made, so it has to be set before. A value
    // already in the environment wins, which lets the tests run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Runs while `app` is alive, so tests can make widgets; the result becomes the exit code.
    return RUN_ALL_TESTS();
}
