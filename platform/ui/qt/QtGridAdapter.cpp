#include "ui/qt/QtGridAdapter.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "ui/Keys.h"
#include "ui/qt/QtCanvasWidget.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtGridCombo.h"
#include "ui/qt/QtGridDelegate.h"
#include "ui/qt/QtGridModel.h"
#include "ui/qt/QtGridView.h"

namespace ui::qt {

namespace {
QtGridView* makeView(QtGridAdapter& a) { return new QtGridView(a); }
}  // namespace

QtGridAdapter::QtGridAdapter(Grid& grid, QtFormHost& host)
    : QtControlAdapter(grid, makeView(*this), host), grid_(grid), view_(static_cast<QtGridView*>(widget())) {
    model_ = new QtGridModel(grid, this);
    delegate_ = new QtGridDelegate(*this, this);
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->horizontalHeader()->setSectionsClickable(false);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->verticalHeader()->setHighlightSections(false);
    // rows of 240 twips, or as high as the font needs
    view_->verticalHeader()->setDefaultSectionSize(std::max(toPixels(240), view_->verticalHeader()->minimumSectionSize()));
    view_->horizontalHeader()->viewport()->installEventFilter(this);
    view_->verticalHeader()->viewport()->installEventFilter(this);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
        if (control()) grid_.user().scrolled(view_->rowAt(0) + model_->fixedRows());
    });
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (control() && !applyingColumns_) grid_.user().columnResized(logical + model_->fixedCols(), toTwips(size));
    });
}

QtGridAdapter::~QtGridAdapter() { model_->detach(); }

QModelIndex QtGridAdapter::indexOf(int r, int c) const {
    return model_->index(r - model_->fixedRows(), c - model_->fixedCols());
}

void QtGridAdapter::sync() {
    applyHeaders();
    model_->change(Change{ChangeKind::Content});
    applyColumns();
    applyRowFlags(0, grid_.rows() - 1);
    applySelection();
    scheduleFit();
}

void QtGridAdapter::scheduleFit(int first, int last) {
    if (first < 0) {
        fitAll_ = true;
    } else if (fitLast_ < fitFirst_) {
        fitFirst_ = first;
        fitLast_ = last;
    } else {
        fitFirst_ = std::min(fitFirst_, first);
        fitLast_ = std::max(fitLast_, last);
    }
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] { fitColumns(); });
}

// The widest text of the column in the view's rows first..last (at most the
// first thousand rows), with the cell's text margins and the grid line, which
// the section's width includes and the cell does not.
int QtGridAdapter::contentWidth(int section, int first, int last) const {
    constexpr int kRowsMeasured = 1000;
    const QFontMetrics m(view_->font());
    int widest = 0;
    for (int r = std::max(0, first), n = std::min({model_->rowCount(), kRowsMeasured, last + 1}); r < n; ++r) {
        if (view_->isRowHidden(r)) continue;
        widest = std::max(widest, m.horizontalAdvance(model_->index(r, section).data(Qt::DisplayRole).toString()));
    }
    if (widest == 0) return 0;
    return widest + 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) +
           (view_->showGrid() ? 1 : 0);
}

void QtGridAdapter::fitColumns() {
    fitPending_ = false;
    const int fr = model_->fixedRows();
    const int first = fitAll_ ? 0 : fitFirst_ - fr, last = fitAll_ ? model_->rowCount() - 1 : fitLast_ - fr;
    fitAll_ = false;
    fitFirst_ = 0;
    fitLast_ = -1;
    if (!control()) return;
    QHeaderView* top = view_->horizontalHeader();
    const int fc = model_->fixedCols();
    applyingColumns_ = true;
    for (int s = 0; s < model_->columnCount(); ++s) {
        if (view_->isColumnHidden(s)) continue;
        const int need = std::max(top->isHidden() ? 0 : top->sectionSizeHint(s), contentWidth(s, first, last));
        if (need <= top->sectionSize(s)) continue;
        top->resizeSection(s, need);
        grid_.user().columnResized(s + fc, toTwips(need));
    }
    if (QHeaderView* side = view_->verticalHeader(); fc > 0 && side->isVisible()) {
        const int need = side->sizeHint().width();
        if (need > side->width()) {
            side->setFixedWidth(need);
            grid_.user().columnResized(0, toTwips(need));
        }
    }
    applyingColumns_ = false;
    if (auto* canvas = qobject_cast<QtCanvasWidget*>(view_->parentWidget())) canvas->fit(view_);
}

void QtGridAdapter::applyHeaders() {
    view_->horizontalHeader()->setVisible(grid_.fixedRows() > 0);
    view_->verticalHeader()->setVisible(grid_.fixedCols() > 0);
}

void QtGridAdapter::applyColumns() {
    applyingColumns_ = true;
    int fc = model_->fixedCols();
    for (int c = fc; c < grid_.cols() && c - fc < model_->columnCount(); ++c) {
        view_->setColumnHidden(c - fc, grid_.colHidden(c));
        view_->horizontalHeader()->resizeSection(c - fc, toPixels(grid_.colWidth(c)));
    }
    if (fc > 0) view_->verticalHeader()->setFixedWidth(toPixels(grid_.colWidth(0)));
    applyingColumns_ = false;
}

void QtGridAdapter::applyRowFlags(int r1, int r2) {
    int fr = model_->fixedRows();
    int n = std::min(grid_.rows(), model_->rowCount() + fr);
    for (int r = std::max(r1, fr); r <= r2 && r < n; ++r) {
        bool hidden = grid_.rowHidden(r);
        if (view_->isRowHidden(r - fr) != hidden) view_->setRowHidden(r - fr, hidden);
    }
}

void QtGridAdapter::applySelection() {
    QItemSelectionModel* sm = view_->selectionModel();
    if (!sm) return;
    int fr = model_->fixedRows(), fc = model_->fixedCols();
    int lastCol = model_->columnCount() - 1;
    QItemSelection sel;
    if (lastCol >= 0) {
        if (grid_.selectionMode() == SelectionMode::ListBox) {
            auto rows = grid_.selectedRows();
            for (std::size_t i = 0; i < rows.size();) {
                std::size_t j = i;
                while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
                sel.select(model_->index(rows[i] - fr, 0), model_->index(rows[j] - fr, lastCol));
                i = j + 1;
            }
        } else if (grid_.row() >= fr && grid_.rowSel() >= fr) {
            int r1 = std::min(grid_.row(), grid_.rowSel()) - fr, r2 = std::max(grid_.row(), grid_.rowSel()) - fr;
            int c1 = 0, c2 = lastCol;
            if (grid_.selectionMode() == SelectionMode::Free && grid_.col() >= fc && grid_.colSel() >= fc) {
                c1 = std::min(grid_.col(), grid_.colSel()) - fc;
                c2 = std::max(grid_.col(), grid_.colSel()) - fc;
            }
            sel.select(model_->index(r1, c1), model_->index(r2, std::min(c2, lastCol)));
        }
    }
    QSignalBlocker block(sm);
    sm->select(sel, QItemSelectionModel::ClearAndSelect);
    QModelIndex current = indexOf(grid_.row(), grid_.col());
    sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    view_->viewport()->update();
}

void QtGridAdapter::onChange(const Change& c) {
    switch (c.kind) {
        case ChangeKind::Current:
        case ChangeKind::Selection:
            applySelection();
            return;
        case ChangeKind::Columns:
            model_->change(c);
            applyColumns();
            break;
        case ChangeKind::RowFlags:
            applyRowFlags(c.a, c.b);
            break;
        case ChangeKind::Scroll: {
            int col = c.b >= 0 ? c.b : model_->fixedCols();
            QModelIndex idx = indexOf(c.a, col);
            if (idx.isValid())
                view_->scrollTo(idx, c.b < 0 ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
            break;
        }
        case ChangeKind::Redraw:
            if (c.a == 1) {
                bool reset = model_->setDeferred(false);
                view_->setUpdatesEnabled(true);
                if (reset) {
                    applyHeaders();
                    applyColumns();
                    applyRowFlags(0, grid_.rows() - 1);
                }
                applySelection();
                view_->viewport()->update();
            } else {
                model_->setDeferred(true);
                view_->setUpdatesEnabled(false);
            }
            break;
        case ChangeKind::EditorOpened:
            openEditor(c.a, c.b);
            break;
        case ChangeKind::EditorText:
            if (editor_) fillEditor(editor_);
            break;
        case ChangeKind::EditorList:
            showList(c.a == 1);
            break;
        case ChangeKind::EditorClosed:
            closeEditorsLater();
            break;
        case ChangeKind::Content:
            sync();
            break;
        default:
            if (model_->change(c)) {
                applyHeaders();
                applyColumns();
                applyRowFlags(0, grid_.rows() - 1);
                applySelection();
            }
            break;
    }
    switch (c.kind) {
        case ChangeKind::Scroll:
        case ChangeKind::EditorText:
        case ChangeKind::EditorList:
        case ChangeKind::EditorOpened:
        case ChangeKind::RowsAboutToInsert:
        case ChangeKind::RowsAboutToRemove:
        case ChangeKind::LayoutAboutToChange:
            break;
        case ChangeKind::Cells: scheduleFit(c.a, c.c); break;
        case ChangeKind::RowsInserted: scheduleFit(c.a, c.a + c.b - 1); break;
        case ChangeKind::RowsRemoved:
        case ChangeKind::EditorClosed: break;
        default: scheduleFit(); break;
    }
}

// ---- what a person does

void QtGridAdapter::mouse(QMouseEvent* e, MouseKind kind, int header) {
    if (!control()) return;
    QPoint p = e->position().toPoint();
    int r = -1, c = -1;
    int fr = model_->fixedRows(), fc = model_->fixedCols();
    QPoint inGrid = p;
    if (header == 1) {
        int s = view_->horizontalHeader()->logicalIndexAt(p);
        if (s >= 0) {
            r = 0;
            c = s + fc;
        }
        inGrid += QPoint(view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0, 0);
    } else if (header == 2) {
        int s = view_->verticalHeader()->logicalIndexAt(p);
        if (s >= 0) {
            r = s + fr;
            c = 0;
        }
    } else {
        QModelIndex idx = view_->indexAt(p);
        if (idx.isValid()) {
            r = idx.row() + fr;
            c = idx.column() + fc;
        }
        inGrid += QPoint(view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0,
                         view_->horizontalHeader()->isVisible() ? view_->horizontalHeader()->height() : 0);
    }
    float x = static_cast<float>(toTwips(inGrid.x())), y = static_cast<float>(toTwips(inGrid.y()));
    int shift = shiftMask(e->modifiers());
    int button = e->button() == Qt::RightButton ? 2 : e->button() == Qt::LeftButton ? 1 : 0;
    Grid::User& u = grid_.user();
    switch (kind) {
        case Press: u.press(r, c, button, shift, x, y); break;
        case Release: u.release(r, c, button, shift, x, y); break;
        case DoubleClick: u.doubleClick(r, c, shift, x, y); break;
        case Move: u.move(r, c, (e->buttons() & Qt::LeftButton) ? 1 : 0, shift, x, y); break;
    }
    e->accept();
}

void QtGridAdapter::key(QKeyEvent* e) {
    if (!control()) return;
    e->accept();
    if (pressFormButton(*e)) return;
    const int row = grid_.row(), col = grid_.col();
    grid_.user().key(keyCode(*e), shiftMask(e->modifiers()), keyChar(*e));
    // a key that moved the current cell brings it into sight; one that moved
    // it up or down keeps the grid's sideways place while the cell is partly in
    // sight, so that the columns before a cut one (a board's name) stay shown
    if (control() && (grid_.row() != row || grid_.col() != col)) {
        QModelIndex idx = indexOf(grid_.row(), std::max(grid_.col(), model_->fixedCols()));
        if (idx.isValid()) bringIntoSight(idx, grid_.col() == col);
    }
}

void QtGridAdapter::bringIntoSight(const QModelIndex& idx, bool keepAcross) {
    const QRect cell = view_->visualRect(idx);
    keepAcross = keepAcross && cell.right() >= 0 && cell.left() < view_->viewport()->width();
    QScrollBar* across = view_->horizontalScrollBar();
    const int acrossAt = across->value();
    view_->scrollTo(idx, QAbstractItemView::EnsureVisible);
    if (keepAcross) across->setValue(acrossAt);
}

bool QtGridAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (auto* combo = qobject_cast<QComboBox*>(editor_.data());
        combo && watched == combo->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !combo->view()->currentIndex().isValid()) {
            combo->hidePopup();
            return true;
        }
        return false;
    }
    if (control()) {
        int header = watched == view_->horizontalHeader()->viewport() ? 1
                     : watched == view_->verticalHeader()->viewport() ? 2
                                                                       : 0;
        if (header) {
            switch (event->type()) {
                case QEvent::MouseButtonPress: mouse(static_cast<QMouseEvent*>(event), Press, header); return true;
                case QEvent::MouseButtonRelease: mouse(static_cast<QMouseEvent*>(event), Release, header); return true;
                case QEvent::MouseButtonDblClick: return true;
                default: break;
            }
        }
    }
    return QtControlAdapter::eventFilter(watched, event);
}

// ---- the cell editor

QWidget* QtGridAdapter::createEditor(QWidget* parent) {
    if (!control() || !grid_.editing() || !grid_.editorHasList()) {
        auto* line = new QLineEdit(parent);
        followLine(line);
        return line;
    }
    auto* combo = new QtGridCombo(parent);
    combo->setEditable(!grid_.editorPickOnly());
    if (QLineEdit* line = combo->lineEdit()) {
        // what is typed stays as typed: no completion from the list
        combo->setCompleter(nullptr);
        line->installEventFilter(delegate_);
        followLine(line);
    }
    // The pick reaches the grid once the combo's signal has returned: its
    // handlers may close the editor and rebuild the grid, which destroys the combo.
    connect(combo, &QComboBox::activated, this, [this, combo = QPointer<QComboBox>(combo)](int i) {
        if (!control() || !grid_.editing()) return;
        picked_ = true;
        QTimer::singleShot(0, this, [this, combo, i] {
            if (combo && combo == editor_ && control() && grid_.editing()) grid_.user().pick(i);
        });
    });
    // Enter on a list without a current entry closes it without a pick (the
    // combo's own popup would stay open).
    combo->view()->installEventFilter(this);
    combo->onHidden = [this] {
        if (hidingList_) return;
        QTimer::singleShot(0, this, [this] {
            bool picked = picked_;
            picked_ = false;
            if (!picked && control() && grid_.editorListDropped()) grid_.user().dismissList();
        });
    };
    return combo;
}

// The line editor's own edits (its keys, a paste, undo, the context menu) and
// its caret and selection reach the grid as the editor's text and selection;
// a text the list puts in the line on a pick reaches it as the pick.
void QtGridAdapter::followLine(QLineEdit* line) {
    auto selection = [this, line](const std::string& text, int& start, int& length) {
        made_.remember(*line);
        const bool selected = line->hasSelectedText();
        const int a = selected ? line->selectionStart() : line->cursorPosition(), b = selected ? line->selectionEnd() : a;
        start = modelPlace(text, a, false);
        length = modelPlace(text, b, false) - start;
    };
    connect(line, &QLineEdit::textEdited, this, [this, line, selection] {
        if (!control() || !grid_.editing() || line != editorLine()) return;
        const std::string text = fromQ(line->text());
        int start = 0, length = 0;
        selection(text, start, length);
        grid_.user().replaceEditText(text, start, length);
        // a handler's own text, or a refusal, shows what the grid keeps
        if (control() && grid_.editing() && editor_) fillEditor(editor_);
    });
    auto moved = [this, line, selection] {
        if (!control() || !grid_.editing() || line != editorLine()) return;
        const std::string text = fromQ(line->text());
        if (text != grid_.editText()) return;  // a text change reports its caret with the text
        int start = 0, length = 0;
        selection(text, start, length);
        grid_.user().editSelectionMoved(start, length);
    };
    connect(line, &QLineEdit::cursorPositionChanged, this, moved);
    connect(line, &QLineEdit::selectionChanged, this, moved);
}

QLineEdit* QtGridAdapter::editorLine() const {
    if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) return line;
    if (auto* combo = qobject_cast<QComboBox*>(editor_.data())) return combo->lineEdit();
    return nullptr;
}

// The grid's editor text and selection into the widget, where they differ
// from what it shows (setting a line editor's text drops its undo steps).
void QtGridAdapter::fillEditor(QWidget* editor) {
    if (!control() || !grid_.editing()) return;
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (combo) {
        QSignalBlocker block(combo);
        const bool fresh = combo->count() != grid_.comboCount();
        if (fresh) {
            combo->clear();
            for (int i = 0; i < grid_.comboCount(); ++i) combo->addItem(toQ(grid_.comboItem(i)));
        }
        // while the user types into an editable list, the entry the list shows
        // current stays (no entry would empty the line, and its undo steps)
        if (combo->currentIndex() != grid_.comboIndex() &&
            (fresh || !combo->isEditable() || grid_.comboIndex() >= 0)) {
            QSignalBlocker blockLine(combo->lineEdit());
            combo->setCurrentIndex(grid_.comboIndex());
        }
    }
    QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    QSignalBlocker block(line);
    const std::string& text = grid_.editText();
    const QString shown = toQ(text);
    if (line->text() != shown) line->setText(shown);
    const int start = widgetPlace(text, grid_.editSelStart(), false);
    showSelection(*line, start, widgetPlace(text, grid_.editSelStart() + grid_.editSelLength(), false), made_);
}

// Keys of the open editor: the commit keys (Enter, Tab, Up, Down, Escape, F4)
// and every key of a list without a line are the grid's; any other key but a
// modifier alone reaches the grid first (KeyDownEdit, KeyPressEdit, which may
// swallow or change it), then the line editor makes it as any Qt line edit
// does (Shift and Ctrl on the caret keys, Ctrl+Backspace, undo, paste ...),
// the grid following its text (ChangeEdit) and selection, and KeyUpEdit
// comes last.
bool QtGridAdapter::editorKey(QKeyEvent* e) {
    e->accept();
    if (!control() || !grid_.editing()) return true;
    auto* combo = qobject_cast<QComboBox*>(editor_.data());
    if (combo && (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)))) {
        grid_.user().dropList();
        return true;
    }
    // a modifier alone is no key of the editor's (it only changes the next one)
    if (isModifierKey(*e)) return true;
    const int shift = shiftMask(e->modifiers());
    QLineEdit* line = editorLine();
    bool gridKey = !line;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Escape:
        case Qt::Key_F4: gridKey = true; break;
        default: break;
    }
    if (gridKey) {
        grid_.user().key(keyCode(*e), shift, keyChar(*e));
        if (control() && grid_.editing() && editor_) fillEditor(editor_);
        return true;
    }
    int code = keyCode(*e);
    const char32_t typed = keyChar(*e);
    char32_t ch = typed;
    const KeyTaken taken = grid_.user().editorKeyStart(code, shift, ch);
    if (taken == KeyTaken::None) return true;
    if (taken == KeyTaken::Acts && control() && grid_.editing() && editorLine() == line) passKey(*line, *e, typed, ch);
    e->accept();  // the key goes no further: the view would take it for the grid
    if (control()) grid_.user().editorKeyEnd(keyCode(*e), shift);
    return true;
}

void QtGridAdapter::openEditor(int r, int c) {
    QModelIndex idx = indexOf(r, c);
    if (!idx.isValid()) return;
    closing_.erase(std::remove(closing_.begin(), closing_.end(), QPersistentModelIndex(idx)), closing_.end());
    if (view_->isPersistentEditorOpen(idx)) {
        // reopened before the last close ran: a fresh editor for the new list
        view_->closePersistentEditor(idx);
    }
    // The row comes into sight; sideways a list moves the grid only for a cell
    // wholly out of it: its list shows whole below a cell cut by the grid's
    // edge, and the columns before it (a board's or part's name) stay in sight.
    bringIntoSight(idx, grid_.editorHasList());
    view_->openPersistentEditor(idx);
    editorIndex_ = idx;
    made_ = {};
    editor_ = view_->indexWidget(idx);
    if (editor_) {
        fillEditor(editor_);
        editor_->setFocus(Qt::OtherFocusReason);
    }
    if (grid_.editorListDropped()) showList(true);
}

void QtGridAdapter::showList(bool dropped) {
    auto* combo = qobject_cast<QComboBox*>(editor_.data());
    if (!combo) return;
    if (dropped) {
        QPointer<QComboBox> guard(combo);
        QTimer::singleShot(0, this, [this, guard] {
            if (!guard || !control() || !grid_.editorListDropped()) return;
            // A value the list does not offer has no current entry: set on the
            // view itself, else the view makes its first entry current as it
            // takes the focus, and Enter would pick it.
            if (grid_.comboIndex() < 0) guard->view()->setCurrentIndex(QModelIndex());
            guard->showPopup();
        });
    } else if (combo->view() && combo->view()->isVisible()) {
        hidingList_ = true;
        combo->hidePopup();
        hidingList_ = false;
    }
}

void QtGridAdapter::closeEditorsLater() {
    if (!editorIndex_.isValid()) return;
    closing_.push_back(editorIndex_);
    editorIndex_ = QPersistentModelIndex();
    editor_ = nullptr;
    QTimer::singleShot(0, this, [this] {
        auto pending = std::move(closing_);
        closing_.clear();
        for (auto& idx : pending) {
            if (!idx.isValid() || QModelIndex(idx) == QModelIndex(editorIndex_)) continue;
            // The focus goes back to the view before the editor goes, else Qt hands
            // it to the next widget of the window.
            if (QWidget* w = view_->indexWidget(idx); w && (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget())))
                view_->setFocus(Qt::OtherFocusReason);
            view_->closePersistentEditor(idx);
        }
    });
}

}  // namespace ui::qt
