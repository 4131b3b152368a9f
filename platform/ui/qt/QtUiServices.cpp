/*
 * Carries out the program's dialogs, menus, cursor, text measuring and help windows with Qt. The
 * dialogs block in exec() while events keep running, so other code can run before they return. An
 * application-wide event filter notes Shift and Control presses for keyState. Measures go out in
 * twips, while Qt works in pixels.
 */
#include "ui/qt/QtUiServices.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include "ui/Form.h"
#include "ui/qt/QtConvert.h"

namespace ui::qt {

namespace {
// Text without a line break gives one entry, so a count of these is at least 1.
QStringList linesOf(std::string_view text) { return shownText(text).split(QChar('\n')); }
}  // namespace

QtUiServices::QtUiServices() { qApp->installEventFilter(this); }

// The application object may already be gone, hence the test. The loop empties the whole override
// cursor stack, as one restore takes off only one level.
QtUiServices::~QtUiServices() {
    if (qApp) qApp->removeEventFilter(this);
    for (auto& w : helpWindows_) delete w.data();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// A modal dialog comes first, so that a new box opens above it and not behind it.
QWidget* QtUiServices::dialogParent() const {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    return host_.mainWindow();
}

// Returning false lets every event go on to its target; the filter only listens.
bool QtUiServices::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Shift) shiftLatch_ = true;
        if (k->key() == Qt::Key_Control) controlLatch_ = true;
    }
    return false;
}

MsgResult QtUiServices::doMessageBox(const MessageBoxRequest& r) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (r.icon) {
        case MsgIcon::Critical: icon = QMessageBox::Critical; break;
        case MsgIcon::Exclamation: icon = QMessageBox::Warning; break;
        case MsgIcon::Information: icon = QMessageBox::Information; break;
        case MsgIcon::Question: icon = QMessageBox::Question; break;
        default: break;
    }
    // A system box has no parent and stays on top of other windows.
    bool system = r.modality == MsgModality::System;
    QMessageBox box(icon, toQ(r.title), shownText(r.text), QMessageBox::NoButton, system ? nullptr : dialogParent());
    std::vector<std::pair<QPushButton*, MsgResult>> buttons;
    auto add = [&](QMessageBox::StandardButton b, MsgResult result) {
        buttons.emplace_back(box.addButton(b), result);
    };
    switch (r.buttons) {
        case MsgButtons::Ok: add(QMessageBox::Ok, MsgResult::Ok); break;
        case MsgButtons::OkCancel:
            add(QMessageBox::Ok, MsgResult::Ok);
            add(QMessageBox::Cancel, MsgResult::Cancel);
            break;
        case MsgButtons::YesNo:
            add(QMessageBox::Yes, MsgResult::Yes);
            add(QMessageBox::No, MsgResult::No);
            break;
        case MsgButtons::YesNoCancel:
            add(QMessageBox::Yes, MsgResult::Yes);
            add(QMessageBox::No, MsgResult::No);
            add(QMessageBox::Cancel, MsgResult::Cancel);
            break;
    }
    // The default is held to the buttons present: Third on a Yes/No box gives index 2, cut to 1,
    // which is No.
    std::size_t def = r.defaultButton == MsgDefault::Second ? 1 : r.defaultButton == MsgDefault::Third ? 2 : 0;
    box.setDefaultButton(buttons[std::min(def, buttons.size() - 1)].first);
    // Escape and the close box answer Cancel, or No where there is no Cancel
    box.setEscapeButton(r.buttons == MsgButtons::YesNo ? buttons[1].first : buttons.back().first);
    if (system) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Matching the button pointer gives the result; the value of exec() is not used. If no button
    // matches, the fallback below gives the same answer as Escape.
    QAbstractButton* clicked = box.clickedButton();
    for (auto& [button, result] : buttons)
        if (button == clicked) return result;
    return r.buttons == MsgButtons::Ok ? MsgResult::Ok : r.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
}

std::string QtUiServices::doInputBox(const InputBoxRequest& r) {
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(toQ(r.title.empty() ? std::string(defaultTitle) : r.title));
    dialog.setLabelText(shownText(r.prompt));
    dialog.setTextValue(toQ(r.defaultText));
    if (r.placed) dialog.move(toPixels(r.left), toPixels(r.top));
    // Cancel gives an empty string, just as accepting an empty box does; the caller cannot tell
    // them apart.
    if (dialog.exec() != QDialog::Accepted) return {};
    return fromQ(dialog.textValue());
}

QString QtUiServices::startFolder(const std::string& initDir) {
    QString dir = toQ(initDir);
    if (dir.isEmpty() || dir.compare(QStringLiteral("C:\\"), Qt::CaseInsensitive) == 0 || !QFileInfo(dir).isDir())
        return QDir::homePath();
    return dir;
}

FileDialogResult QtUiServices::fileDialog(const FileDialogRequest& r, bool save) {
    QFileDialog dialog(dialogParent(), toQ(r.title), startFolder(r.initDir));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Choosing an existing file to save raises no question here, so asking about overwriting is up
    // to the caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString filter = qtFilter(r.filter);
    if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    if (!r.fileName.empty()) dialog.selectFile(toQ(r.fileName));
    // The first field is true when the dialog ended without a file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {true, {}};
    return {false, fromQ(dialog.selectedFiles().front())};
}

FileDialogResult QtUiServices::doFileOpen(const FileDialogRequest& r) { return fileDialog(r, false); }
FileDialogResult QtUiServices::doFileSave(const FileDialogRequest& r) { return fileDialog(r, true); }

std::optional<Colour> QtUiServices::doChooseColour(Colour initial, bool startFromInitial) {
    QColor start = startFromInitial ? toQColor(initial, QApplication::palette()) : QColor(Qt::white);
    QColor c = QColorDialog::getColor(start, dialogParent());
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return rgb(c.red(), c.green(), c.blue());
}

std::string QtUiServices::doPopupMenu(const std::string& owner, const std::vector<MenuEntry>& entries) {
    QMenu menu(dialogParent());
    menu.setObjectName(toQ(owner));
    for (auto& e : entries) {
        if (e.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(shownText(e.caption));
        a->setData(toQ(e.id));
        a->setEnabled(e.enabled);
        // Only a checked entry is made checkable, so the others show no empty box.
        a->setCheckable(e.checked);
        a->setChecked(e.checked);
    }
    QAction* chosen = menu.exec(QCursor::pos());
    // Closing the menu without a choice gives an empty string.
    return chosen ? fromQ(chosen->data().toString()) : std::string();
}

void QtUiServices::setMousePointer(MousePointer pointer) {
    // Qt stacks override cursors, so a repeated Hourglass must not push a second one. Any other
    // pointer clears the stack.
    if (pointer == pointer_) return;
    pointer_ = pointer;
    if (pointer == MousePointer::Hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Tells whether the key is down now or was pressed since the last call. A Shift tapped and
// released between two calls gives true once, then false. Reading clears the latch, so asking has
// an effect. Any key other than Shift is read as Control.
bool QtUiServices::keyState(Key key) {
    Qt::KeyboardModifiers now = QGuiApplication::queryKeyboardModifiers();
    bool& latch = key == Key::Shift ? shiftLatch_ : controlLatch_;
    bool down = key == Key::Shift ? (now & Qt::ShiftModifier) : (now & Qt::ControlModifier);
    bool result = down || latch;
    latch = false;
    return result;
}

// User input is included, so handlers can run, and even re-enter the caller, before this returns.
void QtUiServices::pumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtUiServices::setTopMost(Form& form, bool showWithoutActivating) {
    QWidget* w = host_.windowOf(form);
    if (!w) return;
    w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    w->setWindowFlag(Qt::Tool, true);
    w->setAttribute(Qt::WA_ShowWithoutActivating, showWithoutActivating);
    // Changing window flags hides a window in Qt, so a visible form must be shown again. The
    // no-activate attribute is set first because it acts at show time.
    if (form.visible()) w->show();
}

ScreenSize QtUiServices::screenPixels() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? ScreenSize{s->size().width(), s->size().height()} : ScreenSize{};
}

// The qualified name reaches the free function; a bare call would find this method and recurse
// without end.
double QtUiServices::twipsPerPixel() { return ui::qt::twipsPerPixel(); }

int QtUiServices::textWidth(const Font& font, std::string_view text) {
    QFontMetrics m(toQFont(font));
    int widest = 0;
    // The widest line counts: lines of 40 and 65 pixels give 65, turned into twips once at the
    // end.
    for (auto& line : linesOf(text)) widest = std::max(widest, m.horizontalAdvance(line));
    return toTwips(widest);
}

int QtUiServices::textHeight(const Font& font, std::string_view text, int wrapWidth) {
    QFontMetrics m(toQFont(font));
    // wrapWidth is in twips. The rectangle is made very tall so that only its width limits the
    // text. Without wrapping, three lines at a spacing of 16 pixels make 48 pixels.
    if (wrapWidth > 0)
        return toTwips(m.boundingRect(QRect(0, 0, toPixels(wrapWidth), 1 << 20), Qt::TextWordWrap, shownText(text)).height());
    return toTwips(m.lineSpacing() * static_cast<int>(linesOf(text).size()));
}

void QtUiServices::helpNavigated(const std::string& url, bool newWindow) {
    if (!newWindow) return;  // the help pane's adapter shows it
    auto* browser = new QTextBrowser;
    browser->setAttribute(Qt::WA_DeleteOnClose);
    QUrl u(toQ(url));
    // A drive letter parses as a one-letter scheme: C:/help/a.htm has scheme "c" and is opened as
    // a local file, while https is longer and is used as it stands.
    browser->setSource(u.scheme().size() > 1 ? u : QUrl::fromLocalFile(toQ(url)));
    browser->resize(800, 600);
    browser->show();
    helpWindows_.emplace_back(browser);
}

void QtUiServices::openInBrowser(const std::string& url) {
    QUrl u(toQ(url));
    if (u.scheme().size() <= 1) {
        // A plain path, with its query kept: a file address.
        const QString text = toQ(url);
        const int query = text.indexOf('?');
        // fromLocalFile would take the question mark as part of the file name, so the query is cut
        // off first. C:/a.htm?x=3 becomes the path C:/a.htm and the query x=3.
        u = QUrl::fromLocalFile(query < 0 ? text : text.left(query));
        if (query >= 0) u.setQuery(text.mid(query + 1));
    }
    QDesktopServices::openUrl(u);
}

void QtUiServices::endProgram(int status) {
    // _Exit runs no destructors or atexit handlers and need not flush streams, so buffered output
    // is written out first.
    std::fflush(stdout);
    std::fflush(stderr);
    // The forms and their widgets are not torn down one by one: the process ends here.
    std::_Exit(status);
}

}  // namespace ui::qt
