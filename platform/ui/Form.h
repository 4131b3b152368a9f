#pragma once
// A form: a window (the main window, a dialog, a docked pane or an MDI child)
// that owns its controls as members, declares their arrangement in its
// constructor with arrange(), and handles its own events by overriding the
// Form_* handlers. A form is loaded by its first use (load(), show(), docking in
// a pane, or any member of it or of its controls after its constructor has
// called arrange()), stays loaded while hidden, and unload() puts its controls
// back into their declared state. Forms reach each other by name through Forms.

#include <string>
#include <vector>

#include "ui/LayoutNode.h"
#include "ui/WindowDecl.h"

namespace ui {

class Control;
class Splitter;

enum class ShowMode { Modeless = 0, Modal = 1 };
inline constexpr ShowMode Modeless = ShowMode::Modeless;
inline constexpr ShowMode Modal = ShowMode::Modal;

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

class Form {
public:
    explicit Form(std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }

    // Declares the window and the arrangement of the controls; ends the design:
    // the controls' present state becomes their declared state.
    void arrange(WindowDecl window, LayoutNode root);
    const WindowDecl& window() const { return window_; }
    const LayoutNode& arrangement() const { return root_; }
    bool arranged() const { return arranged_; }

    const std::string& caption();
    void setCaption(std::string caption);
    bool enabled();
    void setEnabled(bool on);
    bool visible();
    int left();
    int top();
    int width();
    int height();
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void move(int left, int top, int width, int height);
    WindowState windowState();
    void setWindowState(WindowState state);

    bool isLoaded() const { return loaded_; }
    const std::vector<Control*>& controls();
    Control* findControl(const std::string& name) const;

    void load();
    // Loads when needed and shows; a modal show returns when the form is hidden or unloaded.
    void show(ShowMode mode = Modeless, Form* owner = nullptr);
    void hide();
    // Raises Unload; returns false when a handler cancelled.
    bool unload();
    double scaleTwipsPerPixel();
    Form* owner() const { return owner_; }

    // Where it shows: docked in a splitter pane (set by Splitter::Pane::setForm).
    Splitter* dockSplitter() const { return dockSplitter_; }
    int dockPane() const { return dockPane_; }
    // A separate window of its own: not docked in a pane and not an MDI child.
    bool isTopLevel() const;
    bool isModalShowing() const { return modalDepth_ > 0; }

    // Held by BusyGuard: while busy, user input to the form's controls is refused.
    bool busy() const { return busy_ > 0; }
    // Whether a person can act on the form now.
    bool acceptsInput() const;

    // What a person does to the window itself.
    class User {
    public:
        explicit User(Form& f) : f_(f) {}
        bool close();                      // the close box: unload, or cancel
        void resized(int width, int height);  // twips; Resize when the size changed
        void moved(int left, int top);
        void stateChanged(WindowState state);
        bool dblClick();
        bool enterKey();   // presses the default button
        bool escapeKey();  // presses the cancel button
        // A key pressed in the window that no control took: Form_KeyDown.
        bool keyDown(int keyCode, int shift = 0);
    private:
        Form& f_;
    };
    User& user() { return user_; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_GotFocus() {}
    virtual void Form_Resize() {}
    virtual void Form_DblClick() {}
    virtual void Form_KeyDown(int keyCode, int shift) { (void)keyCode; (void)shift; }
    virtual void Form_Unload(int& cancel) { (void)cancel; }

private:
    friend class Control;
    friend class Forms;
    friend class Splitter;
    friend class BusyGuard;

    void ensureLoaded();
    void takeFocus();
    void endDesign();
    void bindArrangement(LayoutNode& node, Control* container, int page);
    void notifyHost();
    void addControl(Control* c) { controls_.push_back(c); }
    void removeControl(Control* c);
    void raiseActivate() { Form_Activate(); }
    void raiseGotFocus() { Form_GotFocus(); }
    void dock(Splitter* splitter, int pane) { dockSplitter_ = splitter; dockPane_ = pane; }
    bool pressButton(bool defaultButton);

    std::string name_;
    WindowDecl window_;
    LayoutNode root_;
    bool arranged_ = false;
    bool designEnded_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    bool visible_ = false;
    bool enabled_ = true;
    std::string caption_;
    std::string declaredCaption_;
    Control* lastFocus_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    WindowState windowState_ = WindowState::Normal;
    std::vector<Control*> controls_;
    Form* owner_ = nullptr;
    Splitter* dockSplitter_ = nullptr;
    int dockPane_ = -1;
    int modalDepth_ = 0;
    int busy_ = 0;
    User user_{*this};
};

}  // namespace ui
