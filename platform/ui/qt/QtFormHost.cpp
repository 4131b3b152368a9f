/*
 * Turns a form's arrangement into a tree of Qt widgets, puts the tree into a window or a splitter
 * pane, and links that window with the form. showForm builds the view on first use, places it,
 * shows it and then corrects its size for the frame it really got. views_ finds a form's widgets
 * and adapters_ a control's adapter; destroy clears the entries of both. Window events pass
 * through eventFilter to the form's user face, while formChanged and focusChanged carry the
 * model's state to Qt.
 */
#include "ui/qt/QtFormHost.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/Option.h"
#include "ui/Slider.h"
#include "ui/Splitter.h"
#include "ui/Tabs.h"
#include "ui/Text.h"
#include "ui/Toolbar.h"
#include "ui/Tree.h"
#include "ui/UpDown.h"
#include "ui/qt/QtButtonAdapter.h"
#include "ui/qt/QtCanvasWidget.h"
#include "ui/qt/QtCheckAdapter.h"
#include "ui/qt/QtComboAdapter.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtFormScroll.h"
#include "ui/qt/QtFrameAdapter.h"
#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtHostAdapter.h"
#include "ui/qt/QtLabelAdapter.h"
#include "ui/qt/QtListAdapter.h"
#include "ui/qt/QtOptionAdapter.h"
#include "ui/qt/QtPlainAdapter.h"
#include "ui/qt/QtSliderAdapter.h"
#include "ui/qt/QtSplitterAdapter.h"
#include "ui/qt/QtTabsAdapter.h"
#include "ui/qt/QtTextAdapter.h"
#include "ui/qt/QtToolbarAdapter.h"
#include "ui/qt/QtTreeAdapter.h"
#include "ui/qt/QtUpDownAdapter.h"

namespace ui::qt {

QtFormHost::QtFormHost() = default;

QtFormHost::~QtFormHost() {
    // The keys are copied first, because destroy erases from views_ and would invalidate an
    // iterator running over it.
    std::vector<const Form*> forms;
    for (auto& [f, v] : views_) forms.push_back(f);
    for (auto* f : forms) destroy(*f);
}

QtFormHost::View* QtFormHost::viewOf(const Form& form) const {
    auto it = views_.find(&form);
    return it == views_.end() ? nullptr : it->second.get();
}

QWidget* QtFormHost::windowOf(const Form& form) const {
    View* v = viewOf(form);
    if (!v) return nullptr;
    // A form docked in a splitter pane has no window of its own, so its content widget is returned
    // for it.
    return v->window ? v->window.data() : v->content.data();
}

// Builds the form's widgets when there are none yet, but neither places nor shows them.
QWidget* QtFormHost::contentOf(Form& form) { return build(form).content; }

QtControlAdapter* QtFormHost::adapterOf(const Control& control) const {
    auto it = adapters_.find(&control);
    return it == adapters_.end() ? nullptr : it->second;
}

QWidget* QtFormHost::widgetOf(const Control& control) const {
    QtControlAdapter* a = adapterOf(control);
    return a ? a->widget() : nullptr;
}

// Recognised by the window's type, so the result is null until a main window form has been placed.
QMainWindow* QtFormHost::mainWindow() const {
    for (auto& [f, v] : views_)
        if (auto* m = qobject_cast<QMainWindow*>(v->window.data())) return m;
    return nullptr;
}

Form* QtFormHost::formOfWindow(QObject* window) const {
    for (auto& [f, v] : views_)
        if (v->window == window) return v->form;
    return nullptr;
}

Form* QtFormHost::formOfArea(QObject* widget) const {
    for (auto& [f, v] : views_)
        for (auto& a : v->areas)
            if (a == widget) return v->form;
    return nullptr;
}

// Registers a container whose bare surface counts as the form's free area. The filter is needed on
// each one, as a double click is delivered to the innermost widget under the mouse.
void QtFormHost::markArea(View& view, QWidget* w) {
    view.areas.emplace_back(w);
    w->installEventFilter(this);
}

bool QtFormHost::isControlWidget(QWidget* w) const {
    for (auto& [c, a] : adapters_)
        if (a->widget() == w) return true;
    return false;
}

// ---- building a form's widgets from its arrangement

QtControlAdapter* QtFormHost::makeAdapter(Control& c) {
    // The casts rely on kind() matching the control's real class.
    switch (c.kind()) {
        case ControlKind::Grid: return new QtGridAdapter(static_cast<Grid&>(c), *this);
        case ControlKind::Tree: return new QtTreeAdapter(static_cast<Tree&>(c), *this);
        case ControlKind::List: return new QtListAdapter(static_cast<List&>(c), *this);
        case ControlKind::Combo: return new QtComboAdapter(static_cast<Combo&>(c), *this);
        case ControlKind::Button: return new QtButtonAdapter(static_cast<Button&>(c), *this);
        case ControlKind::Check: return new QtCheckAdapter(static_cast<Check&>(c), *this);
        case ControlKind::Option: return new QtOptionAdapter(static_cast<Option&>(c), *this);
        case ControlKind::Text: return new QtTextAdapter(static_cast<Text&>(c), *this);
        case ControlKind::Label: return new QtLabelAdapter(static_cast<Label&>(c), *this);
        case ControlKind::Frame: return new QtFrameAdapter(static_cast<Frame&>(c), *this);
        case ControlKind::UpDown: return new QtUpDownAdapter(static_cast<UpDown&>(c), *this);
        case ControlKind::Slider: return new QtSliderAdapter(static_cast<Slider&>(c), *this);
        case ControlKind::Tabs: return new QtTabsAdapter(static_cast<Tabs&>(c), *this);
        case ControlKind::Toolbar: return new QtToolbarAdapter(static_cast<Toolbar&>(c), *this);
        case ControlKind::Splitter: return new QtSplitterAdapter(static_cast<Splitter&>(c), *this);
        case ControlKind::Host: return new QtHostAdapter(static_cast<Host&>(c), *this);
        // These two get no widget of their own; buildNode puts an empty one where the arrangement
        // names them.
        case ControlKind::Menu:
        case ControlKind::CommonDialog: return nullptr;
        default: return new QtPlainAdapter(c, *this);
    }
}

namespace {
// The frame a window manager puts around a top-level window: the window's own
// once it has one (a maximised window's may be a title bar alone), else that
// of another shown window, a normal one's before a maximised one's, which
// lacks the sides.
QSize frameOf(QWidget* w) {
    if (w->windowFlags() & Qt::FramelessWindowHint) return {0, 0};
    // Until the window manager has framed a window both sizes are equal and the difference is
    // null, which leads to the guess below.
    const QSize own = w->frameGeometry().size() - w->size();
    if (!own.isNull()) return own;
    QSize guess(0, 0);
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == w || !other->isVisible() || (other->windowFlags() & Qt::FramelessWindowHint)) continue;
        const QSize theirs = other->frameGeometry().size() - other->size();
        if (theirs.isNull()) continue;
        // A normal window's frame ends the search at once; a maximised or full-screen one's is
        // only kept in case no better turns up.
        if (!(other->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return theirs;
        if (guess.isNull()) guess = theirs;
    }
    return guess;
}

// What the screen the window is on holds of it, its frame left out.
QSize roomOf(QWidget* w) {
    // Without a screen the room is Qt's largest widget size, so bounding by it changes nothing.
    // With 1920 x 1040 available and a frame of 16 x 39, the room is 1904 x 1001.
    QScreen* screen = w->screen();
    if (!screen) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().size() - frameOf(w);
}

// A dialog's body when the form outgrows its screen: as much of the form as
// the screen holds, the rest scrolled into sight. A scroll bar shows only
// where the form outgrows the screen, and then for good, so that no bar comes
// and goes as the form's layout answers the room it leaves.
class DialogBody : public QtFormScroll {
public:
    using QtFormScroll::QtFormScroll;
    // What a layout holding the form itself would give it, bounded to the screen.
    QSize minimumSizeHint() const override { return onScreen(widget() ? QWidgetItem(widget()).minimumSize() : QSize()); }
    QSize sizeHint() const override { return onScreen(widget() ? QWidgetItem(widget()).sizeHint() : QSize()); }
    // Whether the form needs more height or width than the window's screen
    // holds (a vertical bar taking its width from the room).
    static void outgrows(QWidget* form, QWidget* window, bool& tall, bool& wide) {
        // QWidgetItem gives the size a layout would reserve, with the form's size policy and fixed
        // sizes taken into account.
        const QSize need = form ? QWidgetItem(form).minimumSize() : QSize(), room = roomOf(window);
        tall = need.height() > room.height();
        // Height is settled first because a vertical bar uses up width: a form 1000 wide in a room
        // of 1010 fits alone, but with a bar of 17 it needs 1017 and scrolls sideways too.
        wide = need.width() + (tall ? window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window) : 0) > room.width();
    }
    static bool outgrowsScreen(QWidget* form, QWidget* window) {
        bool tall = false, wide = false;
        outgrows(form, window, tall, wide);
        return tall || wide;
    }
    void fitBars() {
        bool tall = false, wide = false;
        outgrows(widget(), window(), tall, wide);
        setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }

protected:
    void needsChanged() override { fitBars(); }

private:
    QSize onScreen(QSize size) const {
        bool tall = false, wide = false;
        outgrows(widget(), window(), tall, wide);
        // A bar's thickness is added before bounding, so that it lies beside the form rather than
        // over its edge when there is room for both.
        if (tall) size.rwidth() += verticalScrollBar()->sizeHint().width();
        if (wide) size.rheight() += horizontalScrollBar()->sizeHint().height();
        return size.boundedTo(roomOf(window()));
    }
};

void applySizing(QWidget* w, const LayoutNode& n) {
    // Zero or less means that nothing is declared and the widget's own limits stay. noStretchFlag
    // fixes the height alone; the width still follows the layout.
    if (n.fixedHeightTw > 0) w->setFixedHeight(toPixels(n.fixedHeightTw));
    if (n.fixedWidthTw > 0) w->setFixedWidth(toPixels(n.fixedWidthTw));
    if (n.minHeightTw > 0) w->setMinimumHeight(toPixels(n.minHeightTw));
    if (n.minWidthTw > 0) w->setMinimumWidth(toPixels(n.minWidthTw));
    if (n.noStretchFlag) w->setSizePolicy(w->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}
}  // namespace

// Works depth first and returns a widget that the caller puts into its own layout or canvas.
// Adapters are only collected on the way; build starts them once the whole tree stands, since a
// first sync expects the widget to be in its form.
QWidget* QtFormHost::buildNode(View& view, LayoutNode& n, bool scaled) {
    QWidget* w = nullptr;
    // Enters a new adapter in two places: the view's list, by which destroy finds what to take
    // down, and adapters_, by which a control is looked up. Null comes back for a node without a
    // control or a kind without a widget.
    auto adapterFor = [&](Control* c) -> QtControlAdapter* {
        if (!c) return nullptr;
        QtControlAdapter* a = makeAdapter(*c);
        if (!a) return nullptr;
        view.adapters.push_back(a);
        adapters_[c] = a;
        return a;
    };
    switch (n.kind) {
        case LayoutKind::Control:
        case LayoutKind::Place: {
            QtControlAdapter* a = adapterFor(n.control);
            w = a ? a->widget() : new QWidget;
            break;
        }
        case LayoutKind::Canvas: {
            auto* canvas = new QtCanvasWidget(n.scaleWithPaneFlag);
            for (auto& child : n.children) {
                QWidget* cw = buildNode(view, child, n.scaleWithPaneFlag);
                // The designed place in pixels; a fixed height, when declared, wins over the
                // designed height.
                QRect designed(toPixels(child.left), toPixels(child.top), toPixels(child.width),
                               toPixels(child.fixedHeightTw > 0 ? child.fixedHeightTw : child.height));
                canvas->addItem(cw, designed, child.fixedHeightTw > 0 || child.noStretchFlag);
                // On a scaling canvas the adapter stays unplaced: the canvas sets the geometry,
                // and the adapter reports it to the model instead of forcing the designed twips
                // back. The lookup works only after buildNode has made the child's adapter.
                if (!n.scaleWithPaneFlag && child.control)
                    if (QtControlAdapter* a = adapterOf(*child.control)) a->setPlacedOnCanvas(true);
            }
            w = canvas;
            markArea(view, w);
            break;
        }
        case LayoutKind::Column:
        case LayoutKind::Row: {
            w = new QWidget;
            QBoxLayout* box = n.kind == LayoutKind::Column ? static_cast<QBoxLayout*>(new QVBoxLayout(w))
                                                           : static_cast<QBoxLayout*>(new QHBoxLayout(w));
            box->setContentsMargins(2, 2, 2, 2);
            for (auto& child : n.children) {
                if (child.kind == LayoutKind::Spacer) {
                    // A spacer becomes plain stretch without a widget. The weight is at least 1,
                    // so that one declared with 0 still takes spare room.
                    box->addStretch(std::max(1, child.stretchWeight));
                    continue;
                }
                box->addWidget(buildNode(view, child, scaled), child.stretchWeight);
            }
            markArea(view, w);
            break;
        }
        case LayoutKind::Cells: {
            w = new QWidget;
            auto* grid = new QGridLayout(w);
            grid->setContentsMargins(2, 2, 2, 2);
            for (auto& child : n.children)
                grid->addWidget(buildNode(view, child, scaled), child.row, child.col, child.rowSpan, child.colSpan);
            markArea(view, w);
            break;
        }
        case LayoutKind::Frame: {
            // The node's control must be a Frame; makeAdapter then returns this adapter type and
            // not null.
            auto* a = static_cast<QtFrameAdapter*>(adapterFor(n.control));
            w = a->widget();
            if (n.children.size() == 1 && n.children[0].kind == LayoutKind::Canvas) {
                // designed twips count from the frame's corner, as large as the frame
                auto* canvas = static_cast<QtCanvasWidget*>(buildNode(view, n.children[0], scaled));
                if (n.width > 0 && n.height > 0) canvas->setDesignedSize(QSize(toPixels(n.width), toPixels(n.height)));
                a->holdCanvas(canvas);
                break;
            }
            auto* box = new QVBoxLayout(w);
            for (auto& child : n.children) box->addWidget(buildNode(view, child, scaled));
            break;
        }
        case LayoutKind::Tabs: {
            auto* a = static_cast<QtTabsAdapter*>(adapterFor(n.control));
            auto& tabs = static_cast<Tabs&>(*n.control);
            for (std::size_t i = 0; i < n.children.size(); ++i) {
                // each page in a holder of its own: the tab widget shows and
                // hides the holders, a control's own visibility is its widget's
                auto* page = new QWidget;
                auto* box = new QVBoxLayout(page);
                box->setContentsMargins(0, 0, 0, 0);
                box->addWidget(buildNode(view, n.children[i], scaled));
                // A page beyond the control's tab count shows its index: with two captions, the
                // third page is called "2".
                QString caption = static_cast<int>(i) < tabs.tabCount() ? shownText(tabs.tabCaption(static_cast<int>(i)))
                                                                        : QString::number(i);
                a->tabWidget()->addTab(page, caption);
            }
            w = a->widget();
            break;
        }
        case LayoutKind::Splitter: {
            // Only the splitter itself is made here. A form docked in one of its panes brings its
            // content later, through place.
            QtControlAdapter* a = adapterFor(n.control);
            w = a->widget();
            break;
        }
        case LayoutKind::MdiArea: {
            // Remembered in the view so that place can find a document area for MDI children,
            // whichever form declares it.
            view.mdi = new QMdiArea;
            w = view.mdi;
            break;
        }
        case LayoutKind::Spacer:
            w = new QWidget;
            markArea(view, w);
            break;
    }
    applySizing(w, n);
    return w;
}

QtFormHost::View& QtFormHost::build(Form& form) {
    // A form has one view at a time, so later calls return the same widgets.
    if (View* v = viewOf(form)) return *v;
    auto view = std::make_unique<View>();
    view->form = &form;
    // The node tree lives only during this call; what outlasts it may point to the controls but
    // not to the nodes.
    LayoutNode root = form.arrangement();
    view->content = buildNode(*view, root, false);
    view->content->setObjectName(toQ(form.name()));
    View& v = *view;
    // Entered before the adapters start, so that a lookup of this form during their first sync
    // finds the view. The reference v stays good, as moving the pointer does not move the view.
    views_[&form] = std::move(view);
    for (QtControlAdapter* a : v.adapters) a->start();
    return v;
}

// ---- placing and showing

void QtFormHost::placeMainWindow(View& v) {
    auto* main = new QMainWindow;
    main->setObjectName(toQ(v.form->name()));
    main->setCentralWidget(v.content);
    for (QtControlAdapter* a : v.adapters) {
        auto* tb = qobject_cast<QtToolbarAdapter*>(a);
        if (!tb) continue;
        // The toolbar's own widget stays hidden in the form, as its bars move into the main
        // window's tool bar areas. Model and adapter bars are paired by index, up to the shorter
        // list.
        a->widget()->hide();
        auto& bars = static_cast<Toolbar&>(*a->control()).bars();
        for (std::size_t i = 0; i < tb->bars().size() && i < bars.size(); ++i) {
            Qt::ToolBarArea area = Qt::TopToolBarArea;
            switch (bars[i].position) {
                case BarPosition::Left: area = Qt::LeftToolBarArea; break;
                case BarPosition::Right: area = Qt::RightToolBarArea; break;
                case BarPosition::Bottom: area = Qt::BottomToolBarArea; break;
                default: break;
            }
            main->addToolBar(area, tb->bars()[i]);
        }
    }
    v.window = main;
}

void QtFormHost::place(View& v, ShowMode mode, Form* owner) {
    Form& f = *v.form;
    const WindowDecl& decl = f.window();
    if (f.dockSplitter()) {
        Splitter& s = *f.dockSplitter();
        // The splitter's form may not have been built yet, and without its adapter there is no
        // pane to dock into.
        if (!adapterOf(s)) build(s.form());
        if (auto* sa = static_cast<QtSplitterAdapter*>(adapterOf(s))) sa->dock(f.dockPane(), v.content, true);
        // A null window marks the form as docked: windowOf, hideForm, formChanged and
        // dockedFormOfFocus then work on the content.
        v.window = nullptr;
        v.content->show();
        return;
    }
    // A form that already has a window keeps it, with the place and size it has by now; showing it
    // again does not reset them.
    if (v.placed && v.window) return;
    v.placed = true;
    QWidget* ownerWindow = owner ? windowOf(*owner) : nullptr;
    // Without an owner that has widgets, a dialog belongs to the main window, if there is one.
    if (!ownerWindow) ownerWindow = mainWindow();
    switch (decl.kind) {
        case WindowKind::MainWindow:
            placeMainWindow(v);
            break;
        case WindowKind::MdiChild: {
            QMdiArea* mdi = nullptr;
            for (auto& [form, other] : views_)
                if (other->mdi) mdi = other->mdi;
            if (!mdi) mdi = new QMdiArea;  // no document area declared: one of its own
            QMdiSubWindow* sub = mdi->addSubWindow(v.content);
            v.window = sub;
            if (!mdi->isVisible() && !mdi->parentWidget()) mdi->show();
            break;
        }
        case WindowKind::DockPane: {
            auto* dock = new QDockWidget(shownText(f.caption()));
            dock->setWidget(v.content);
            Qt::DockWidgetArea area = decl.dockSide == DockSide::Right    ? Qt::RightDockWidgetArea
                                      : decl.dockSide == DockSide::Top    ? Qt::TopDockWidgetArea
                                      : decl.dockSide == DockSide::Bottom ? Qt::BottomDockWidgetArea
                                                                          : Qt::LeftDockWidgetArea;
            // Without a main window the pane is left as a window of its own.
            if (QMainWindow* main = mainWindow()) main->addDockWidget(area, dock);
            v.window = dock;
            break;
        }
        case WindowKind::Dialog: {
            auto* dialog = new QDialog(ownerWindow);
            auto* box = new QVBoxLayout(dialog);
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(v.content);
            Qt::WindowFlags flags = Qt::Dialog;
            // The customise flag turns off Qt's default decorations, so the title bar comes
            // without the system menu and close button.
            if (!decl.controlBox) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (decl.border == FormBorder::None) flags |= Qt::FramelessWindowHint;
            dialog->setWindowFlags(flags);
            v.window = dialog;
            break;
        }
    }
    QWidget* w = v.window;
    w->setObjectName(toQ(f.name()) + "_window");
    w->installEventFilter(this);
    w->setWindowTitle(shownText(f.caption()));
    // The body is fitted before the minimum is set, because keepMinimum reads the layout, and a
    // scrolling body needs far less room than the form itself.
    fitBody(v);
    keepMinimum(*v.form, w);
    QSize size(toPixels(f.width()), toPixels(f.height()));
    if (fitsScreen(decl)) size = size.boundedTo(roomOf(w));
    w->resize(size);
    // A fixed dialog keeps its designed size unless its texts need more, and
    // never outgrows its screen (its body scrolls).
    if (decl.kind == WindowKind::Dialog && decl.border == FormBorder::FixedDialog)
        w->setFixedSize(w->size().expandedTo(w->minimumSizeHint()).boundedTo(roomOf(w)));
    // For other start positions no place is set here, which leaves it to Qt and the window
    // manager.
    if (decl.startPosition == StartPosition::Manual) w->move(toPixels(f.left()), toPixels(f.top()));
    // Keeps the frame these sizes were reckoned with, often a guess; fitToOwnFrame compares the
    // real one against it.
    v.frame = frameOf(w);
    (void)mode;
}

// A form larger than its screen scrolls in a dialog's body of the screen's size.
void QtFormHost::fitBody(View& v) {
    auto* dialog = qobject_cast<QDialog*>(v.window.data());
    if (!dialog || !v.content) return;
    // In a scroll area the content's parent is the viewport and the viewport's parent the area.
    // Finding a DialogBody there means the form is wrapped already, and only its bars need
    // setting.
    QWidget* viewport = v.content->parentWidget();
    if (auto* body = dynamic_cast<DialogBody*>(viewport ? viewport->parentWidget() : nullptr)) {
        body->fitBars();
        return;
    }
    if (!DialogBody::outgrowsScreen(v.content, dialog)) return;
    QLayout* box = dialog->layout();
    // The content leaves the dialog's layout before the scrolling body takes it over; the body
    // then fills the place it had.
    box->removeWidget(v.content);
    auto* body = new DialogBody(v.content);
    box->addWidget(body);
    body->fitBars();
}

// A dialog fitted to the screen for a frame it did not get (shown before the
// window manager framed it, or its frame guessed from another window's) is
// fitted again for its own, and kept on the screen.
void QtFormHost::fitToOwnFrame(View& v) {
    QWidget* w = v.window;
    if (!qobject_cast<QDialog*>(w) || !w->isVisible()) return;
    const QSize frame = frameOf(w);
    // Resizing below sends events that lead back here through eventFilter. With the new frame
    // stored first, the nested call finds nothing changed and returns.
    if (frame == v.frame) return;
    v.frame = frame;
    fitBody(v);
    keepMinimum(*v.form, w);
    const QSize room = roomOf(w);
    // A fixed dialog has equal minimum and maximum sizes, so both must be set again; a plain
    // resize would have no effect. Sizes are only reduced here.
    if (v.form->window().border == FormBorder::FixedDialog)
        w->setFixedSize(w->size().boundedTo(room));
    else if (w->width() > room.width() || w->height() > room.height())
        w->resize(w->size().boundedTo(room));
    keepOnScreen(w);
}

bool QtFormHost::fitsScreen(const WindowDecl& decl) {
    // MDI children and dock panes are left out, as they normally lie inside another window.
    return decl.kind == WindowKind::MainWindow || decl.kind == WindowKind::Dialog;
}

// A dialog shown lies on its screen, its frame included: moved back where it
// would leave it.
void QtFormHost::keepOnScreen(QWidget* w) {
    QScreen* screen = w->screen();
    if (!screen || !qobject_cast<QDialog*>(w)) return;
    const QRect room = screen->availableGeometry();
    const QSize frame = frameOf(w);
    QRect outer = w->frameGeometry();
    // Equal sizes mean that no frame is known yet, so the expected one is added.
    if (outer.size() == w->size()) outer.setSize(w->size() + frame);
    QPoint at = outer.topLeft();
    // right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a window 400
    // wide at 1800 moves to 1520. The left edge is applied last, so a window wider than the screen
    // keeps its left side in sight. The same holds for the top.
    at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - outer.width())));
    at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - outer.height())));
    if (at != outer.topLeft()) w->move(at);
}

// A window is never smaller than its declared minimum, nor than its contents
// need (a declared minimum would otherwise take the place of the layout's);
// a main window or dialog never needs more than its screen holds.
void QtFormHost::keepMinimum(Form& form, QWidget* w) {
    const WindowDecl& decl = form.window();
    // With neither minimum declared, the layout's own minimum stays in force.
    if (decl.minWidth <= 0 && decl.minHeight <= 0) return;
    QSize least(toPixels(decl.minWidth), toPixels(decl.minHeight));
    if (QLayout* l = w->layout()) least = least.expandedTo(l->totalMinimumSize());
    if (fitsScreen(decl)) least = least.boundedTo(roomOf(w));
    // Set only on a difference, because this runs for each layout request of the window and should
    // not cause new ones without need.
    if (w->minimumSize() != least) w->setMinimumSize(least);
}

void QtFormHost::showForm(Form& form, ShowMode mode, Form* owner) {
    View& v = build(form);
    place(v, mode, owner);
    // A docked form has no window, and place has already shown its content.
    if (!v.window) return;
    // Set before show, because Qt does not apply a change of modality to a window already visible.
    // Waiting for the dialog to end is left to runModal.
    if (mode == ShowMode::Modal) v.window->setWindowModality(Qt::ApplicationModal);
    v.window->show();
    // Comes after show, as a window gets its real frame only then.
    fitToOwnFrame(v);
    keepOnScreen(v.window);
    v.window->raise();
}

void QtFormHost::runModal(Form& form) {
    View* v = viewOf(form);
    if (!v) return;
    QEventLoop loop;
    // The loop lives on this stack frame; the view's pointer lets hideForm and destroy end it.
    v->loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    // Looked up again, because the form may have been unloaded while the loop ran and v would then
    // point to a deleted view.
    if (View* still = viewOf(form)) {
        still->loop = nullptr;
        if (still->window) still->window->setWindowModality(Qt::NonModal);
    }
}

void QtFormHost::hideForm(Form& form) {
    View* v = viewOf(form);
    if (!v) return;
    if (v->window)
        v->window->hide();
    else if (v->content)
        v->content->hide();
    // Hiding a modal form ends its loop, and runModal returns to its caller.
    if (v->loop) v->loop->quit();
}

void QtFormHost::formUnloaded(Form& form) { destroy(form); }
void QtFormHost::formDestroyed(Form& form) { destroy(form); }

void QtFormHost::destroy(const Form& form) {
    auto it = views_.find(&form);
    if (it == views_.end()) return;
    // Taken out of the map before anything else, so that a second call caused by the teardown
    // finds no view and returns. The form serves only as a key here, which allows a call while it
    // is being destroyed.
    std::unique_ptr<View> v = std::move(it->second);
    views_.erase(it);
    if (v->loop) v->loop->quit();
    for (QtControlAdapter* a : v->adapters) {
        // Erased by adapter rather than by control, since a detached adapter no longer knows its
        // control.
        for (auto ai = adapters_.begin(); ai != adapters_.end();)
            ai = ai->second == a ? adapters_.erase(ai) : std::next(ai);
        if (Control* c = a->control()) {
            if (c->view() == a) c->setView(nullptr);
        }
        // The adapter may be in the middle of one of its own event handlers. Clearing its control
        // makes the handler's next control() test fail, and deleteLater keeps the object alive
        // until the handler has returned.
        a->detached();
        a->deleteLater();
    }
    QWidget* top = v->window ? v->window.data() : v->content.data();
    if (top) {
        // Without the filter, hiding the window sends no further events to the form.
        top->removeEventFilter(this);
        top->hide();
        // Docked content is taken out of its pane at once rather than when the deferred deletion
        // runs.
        if (!v->window && top->parentWidget()) top->setParent(nullptr);
        top->deleteLater();
    }
}

void QtFormHost::formChanged(Form& form) {
    View* v = viewOf(form);
    if (!v || !v->window) {
        if (v && v->content) v->content->setEnabled(form.enabled());
        return;
    }
    QWidget* w = v->window;
    w->setWindowTitle(shownText(form.caption()));
    w->setEnabled(form.enabled());
    QSize size(toPixels(form.width()), toPixels(form.height()));
    if (fitsScreen(form.window())) size = size.boundedTo(roomOf(w));
    // A size is applied only to a normal window; a maximised or minimised one has its size from
    // that state.
    if (w->size() != size && form.windowState() == WindowState::Normal) w->resize(size);
    switch (form.windowState()) {
        case WindowState::Minimised: w->setWindowState(Qt::WindowMinimized); break;
        case WindowState::Maximised: w->setWindowState(Qt::WindowMaximized); break;
        default: w->setWindowState(Qt::WindowNoState); break;
    }
}

void QtFormHost::focusChanged(Control* control) {
    if (!control) return;
    QtControlAdapter* a = adapterOf(*control);
    if (!a || !a->widget()) return;
    // While this count is above zero, the adapters' event filter does not report the focus change
    // back to the model, which has already made it. A count also holds when setting the focus
    // leads to a nested call.
    ++settingFocus_;
    QWidget* target = a->widget();
    // An open cell editor takes the focus in the grid's place.
    if (auto* g = qobject_cast<QtGridAdapter*>(a); g && g->editorWidget()) target = g->editorWidget();
    target->setFocus(Qt::OtherFocusReason);
    --settingFocus_;
}

// The innermost form docked in the window that holds the focus, or null.
Form* QtFormHost::dockedFormOfFocus(QObject* window) const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window) return nullptr;
    Form* found = nullptr;
    QWidget* content = nullptr;
    for (auto& [f, v] : views_)
        if (!v->window && v->content && v->content->isAncestorOf(focus) && (!content || content->isAncestorOf(v->content))) {
            found = v->form;
            content = v->content;
        }
    return found;
}

// Close boxes, sizes, Enter and Escape of the forms' windows go to the forms
// (the keys to the form docked where the focus is).
bool QtFormHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The form's free area: the press lies on no control (a control that does
        // not take double clicks passes them up to its container).
        Form* owner = formOfArea(watched);
        if (!owner) owner = formOfWindow(watched);
        auto* m = static_cast<QMouseEvent*>(event);
        if (owner && m->button() == Qt::LeftButton) {
            auto* area = static_cast<QWidget*>(watched);
            QWidget* hit = area->childAt(m->position().toPoint());
            bool onControl = false;
            // Climbs from the innermost child to the container, so a click on an inner part of a
            // control, such as its viewport, counts as a click on the control.
            for (QWidget* p = hit; p && p != area && !onControl; p = p->parentWidget()) onControl = isControlWidget(p);
            if (!onControl) {
                owner->user().dblClick();
                return true;
            }
        }
        return false;
    }
    Form* f = formOfWindow(watched);
    if (!f) return false;
    switch (event->type()) {
        case QEvent::Close:
            // Qt must not close the window by itself. The form is asked to close, and the window
            // goes when the model hides or unloads it.
            event->ignore();
            if (f->isLoaded()) f->user().close();
            return true;
        case QEvent::Resize: {
            auto* w = static_cast<QWidget*>(watched);
            f->user().resized(toTwips(w->width()), toTwips(w->height()));
            // Looked up only after the form has handled its new size, as its code may have
            // unloaded it.
            if (View* v = viewOf(*f)) fitToOwnFrame(*v);
            return false;
        }
        case QEvent::Move: {
            // a window manager framing a window moves it
            auto* w = static_cast<QWidget*>(watched);
            f->user().moved(toTwips(w->x()), toTwips(w->y()));
            if (View* v = viewOf(*f)) fitToOwnFrame(*v);
            return false;
        }
        case QEvent::LayoutRequest:
            // The contents may need more room now, so the minimum is reckoned again.
            keepMinimum(*f, static_cast<QWidget*>(watched));
            return false;
        case QEvent::WindowStateChange: {
            auto* w = static_cast<QWidget*>(watched);
            Qt::WindowStates s = w->windowState();
            // Minimised is tested first, because a window minimised from the maximised state
            // carries both flags.
            f->user().stateChanged(s & Qt::WindowMinimized   ? WindowState::Minimised
                                   : s & Qt::WindowMaximized ? WindowState::Maximised
                                                             : WindowState::Normal);
            return false;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            Form* keys = dockedFormOfFocus(watched);
            if (!keys) keys = f;
            // The key is consumed only when the form reports that it pressed a button.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return keys->user().enterKey();
            if (k->key() == Qt::Key_Escape) {
                keys->user().escapeKey();
                // A dialog's Escape is consumed whatever the form did with it; Qt would otherwise
                // reject the dialog and hide it without the model knowing.
                return qobject_cast<QDialog*>(watched) != nullptr;
            }
            // Repeats of a held key are left out, so the form gets one keyDown for each press.
            if (!k->isAutoRepeat()) keys->user().keyDown(keyCode(*k), shiftMask(k->modifiers()));
            return false;
        }
        default:
            return false;
    }
}

}  // namespace ui::qt
