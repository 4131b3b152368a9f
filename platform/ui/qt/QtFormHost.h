#pragma once
// Shows any ui::Form from its declared arrangement: the main window as a
// QMainWindow (toolbars in its toolbar areas), a form docked in a splitter pane
// inside that pane, an MDI child as a QMdiSubWindow, a dock pane as a
// QDockWidget, every other form as a QDialog (modal in a nested event loop).
// A main window or dialog fits the screen it opens on: a dialog's body
// scrolls where the screen holds less than the form needs.
// One adapter per control that the arrangement places; widgets of hidden forms
// stay alive until the form is unloaded.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <map>
#include <memory>
#include <vector>

#include "ui/FormHost.h"
#include "ui/LayoutNode.h"
#include "ui/WindowDecl.h"

class QMainWindow;
class QMdiArea;
class QWidget;
class QEventLoop;

namespace ui {
class Form;
class Control;
}  // namespace ui

namespace ui::qt {

class QtControlAdapter;

class QtFormHost : public QObject, public FormHost {
    Q_OBJECT
public:
    QtFormHost();
    ~QtFormHost() override;

    void showForm(Form& form, ShowMode mode, Form* owner) override;
    void runModal(Form& form) override;
    void hideForm(Form& form) override;
    void formUnloaded(Form& form) override;
    void formChanged(Form& form) override;
    void focusChanged(Control* control) override;
    void formDestroyed(Form& form) override;

    // The window a form shows in (QMainWindow, QDialog, QMdiSubWindow,
    // QDockWidget), or its content widget when it is docked in a pane.
    QWidget* windowOf(const Form& form) const;
    // The widget of the form's arrangement, built when needed.
    QWidget* contentOf(Form& form);
    QtControlAdapter* adapterOf(const Control& control) const;
    QWidget* widgetOf(const Control& control) const;
    QMainWindow* mainWindow() const;
    bool settingFocus() const { return settingFocus_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct View {
        Form* form = nullptr;
        QPointer<QWidget> content;
        QPointer<QWidget> window;
        QPointer<QMdiArea> mdi;
        std::vector<QtControlAdapter*> adapters;
        QEventLoop* loop = nullptr;
        bool placed = false;
        // The frame a dialog was fitted to its screen for.
        QSize frame;
        // The widgets of the form's own area (containers, not controls): a double
        // click there is the form's.
        std::vector<QPointer<QWidget>> areas;
    };

    View& build(Form& form);
    QWidget* buildNode(View& view, LayoutNode& node, bool scaled);
    QtControlAdapter* makeAdapter(Control& control);
    void place(View& view, ShowMode mode, Form* owner);
    void placeMainWindow(View& view);
    void keepMinimum(Form& form, QWidget* window);
    void fitBody(View& view);
    void fitToOwnFrame(View& view);
    // Main windows and dialogs never grow beyond the screen they show on.
    static bool fitsScreen(const WindowDecl& decl);
    static void keepOnScreen(QWidget* window);
    void destroy(const Form& form);
    View* viewOf(const Form& form) const;
    Form* formOfWindow(QObject* window) const;
    Form* formOfArea(QObject* widget) const;
    Form* dockedFormOfFocus(QObject* window) const;
    void markArea(View& view, QWidget* w);
    bool isControlWidget(QWidget* w) const;

    std::map<const Form*, std::unique_ptr<View>> views_;
    std::map<const Control*, QtControlAdapter*> adapters_;
    int settingFocus_ = 0;
};

}  // namespace ui::qt
