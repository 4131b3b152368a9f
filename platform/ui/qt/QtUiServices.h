#pragma once
// UiServices on the screen: QMessageBox, QInputDialog, QFileDialog and
// QColorDialog with the defaults the forms expect, popups as QMenu at the
// mouse, the mouse pointer as the override cursor, key state with a latch of
// presses since the last query, processEvents, top-most windows, screen and
// text metrics, help pages in QTextBrowser windows, and the QtFormHost.

#include <QObject>
#include <QPointer>
#include <vector>

#include "ui/UiServices.h"
#include "ui/qt/QtFormHost.h"

class QWidget;

namespace ui::qt {

class QtUiServices : public QObject, public UiServices {
    Q_OBJECT
public:
    QtUiServices();
    ~QtUiServices() override;

    QtFormHost& host() { return host_; }

    void setMousePointer(MousePointer pointer) override;
    MousePointer mousePointer() override { return pointer_; }
    bool keyState(Key key) override;
    void pumpEvents() override;
    void setTopMost(Form& form, bool showWithoutActivating) override;
    ScreenSize screenPixels() override;
    double twipsPerPixel() override;
    int textWidth(const Font& font, std::string_view text) override;
    int textHeight(const Font& font, std::string_view text, int wrapWidth = 0) override;
    void helpNavigated(const std::string& url, bool newWindow) override;
    void openInBrowser(const std::string& url) override;
    // Flushes the standard streams and ends the process at once.
    [[noreturn]] void endProgram(int status) override;
    FormHost& formHost() override { return host_; }

    // The folder a file dialog starts in: the user's home for a missing one or "C:\".
    static QString startFolder(const std::string& initDir);

protected:
    MsgResult doMessageBox(const MessageBoxRequest& request) override;
    std::string doInputBox(const InputBoxRequest& request) override;
    FileDialogResult doFileOpen(const FileDialogRequest& request) override;
    FileDialogResult doFileSave(const FileDialogRequest& request) override;
    std::optional<Colour> doChooseColour(Colour initial, bool startFromInitial) override;
    std::string doPopupMenu(const std::string& owner, const std::vector<MenuEntry>& entries) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dialogParent() const;
    FileDialogResult fileDialog(const FileDialogRequest& request, bool save);

    QtFormHost host_;
    MousePointer pointer_ = MousePointer::Default;
    bool shiftLatch_ = false;
    bool controlLatch_ = false;
    std::vector<QPointer<QWidget>> helpWindows_;
};

}  // namespace ui::qt
