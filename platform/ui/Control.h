#pragma once
// Base of every control a form owns. A control is a member of its form, named as
// the form's texts name it, constructed with the form (`ui::Grid fgPrefix{*this,
// "fgPrefix"}`); construction order is declaration order, tab order and the order
// of Form::controls(). The code face (properties and methods) is what forms call;
// each control's user() face is what a person does, called by the Qt layer and by
// tests. The model holds all state and raises all events.

#include <string>

#include "ui/Change.h"
#include "ui/Event.h"

namespace ui {

class Form;

enum class ControlKind {
    Grid, Tree, List, Combo, Button, Check, Option, Text, Label, Frame, Line, Image,
    UpDown, Slider, Tabs, Progress, StatusBar, Toolbar, Menu, Splitter, RichText, HelpView, CommonDialog, Host,
};

class Control {
public:
    Control(Form& form, std::string name, ControlKind kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Form& form() const { return *form_; }

    bool enabled() const;
    void setEnabled(bool on);
    bool visible() const;
    void setVisible(bool on);
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int twips);
    void setTop(int twips);
    virtual void setWidth(int twips);
    virtual void setHeight(int twips);
    void move(int left, int top, int width, int height);
    const std::string& toolTipText() const;
    void setToolTipText(std::string text);
    int tabIndex() const;
    void setTabIndex(int index);
    int zOrderRank() const { return base_.zOrder; }
    // front = true brings it above its siblings (the runtime's ZOrder 0).
    void zOrder(bool front = true);

    // Gives this control the focus with the whole focus sequence; a no-op on an
    // invisible or disabled control (Decision: the original raised an error).
    void setFocus();
    bool hasFocus() const;

    Event<> gotFocus;
    Event<> lostFocus;

    // Whether the control takes the focus at all (labels, frames and bars do not).
    virtual bool canFocus() const { return false; }
    // Whether a person can act on it now: form shown, enabled and not busy, no
    // modal window over it, the control and its containers enabled and visible,
    // and its tab page current.
    bool acceptsInput() const;

    // Container from the arrangement: a frame, or tabs with the page index.
    Control* container() const { return container_; }
    int containerPage() const { return page_; }

    void setView(ControlView* view) { view_ = view; }
    ControlView* view() const { return view_; }

    // The Qt layer reports the geometry a box layout gave the control; no events.
    void placedByLayout(int left, int top, int width, int height);

protected:
    // Any member of a control of an unloaded form loads the form first ("a form is
    // created when it is first used"), once its design has ended.
    void use() const;
    void notify(ChangeKind kind, int a = -1, int b = -1, int c = -1, int d = -1, const void* item = nullptr) const;
    void notifyCommon() const { notify(ChangeKind::Common); }
    void notifyContent() const { notify(ChangeKind::Content); }

    // The declared state, taken when the form's design ends and put back when the
    // form unloads.
    virtual void saveDeclared() = 0;
    virtual void restoreDeclared() = 0;

private:
    friend class Form;
    friend class Forms;

    struct Base {
        bool enabled = true;
        bool visible = true;
        int left = 0, top = 0, width = 0, height = 0;
        std::string toolTipText;
        int tabIndex = 0;
        int zOrder = 0;
    };

    void captureDeclared();
    void resetToDeclared();

    Form* form_;
    std::string name_;
    ControlKind kind_;
    Base base_;
    Base baseDeclared_;
    Control* container_ = nullptr;
    int page_ = -1;
    ControlView* view_ = nullptr;
};

}  // namespace ui
