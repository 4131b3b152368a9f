/*
 * Declares a label whose properties sit together in one State, so that the declared look can be
 * saved and restored by copying a single struct. Program code uses the getters and setters, while
 * user input goes through the nested User object, which calls back into its label.
 */
#pragma once
// A label. With autoSize the label's size follows its caption as
// UiServices::textWidth and textHeight measure it (the width stays and the
// height grows when it wraps).

#include <string>

#include "ui/Colour.h"
#include "ui/Control.h"
#include "ui/Font.h"

namespace ui {

enum class LabelAlignment { Left = 0, Right = 1, Center = 2 };

class Label : public Control {
public:
    Label(Form& form, std::string name, std::string caption = {});

    const std::string& caption() const;
    void setCaption(std::string caption);
    LabelAlignment alignment() const;
    void setAlignment(LabelAlignment a);
    bool autoSize() const;
    void setAutoSize(bool on);
    bool wordWrap() const;
    void setWordWrap(bool on);
    int borderStyle() const;
    void setBorderStyle(int style);
    Colour backColor() const;
    void setBackColor(Colour c);
    Colour foreColor() const;
    void setForeColor(Colour c);
    bool fontBold() const;
    void setFontBold(bool on);
    const Font& font() const;
    void setFont(Font f);

    Event<> click;

    // Acts as the person at the screen: unlike a direct raise of the event, it first checks
    // whether the label accepts input.
    class User {
    public:
        explicit User(Label& l) : l_(l) {}
        bool click();

    private:
        Label& l_;
    };
    User& user() { return user_; }

private:
    // A property added here is covered by saveDeclared and restoreDeclared without further code.
    struct State {
        std::string caption;
        LabelAlignment alignment = LabelAlignment::Left;
        bool autoSize = false;
        bool wordWrap = false;
        int borderStyle = 0;
        Colour backColor = 0x8000000F;
        Colour foreColor = 0x80000012;
        Font font;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }
    void fitToText();

    State s_;
    State declared_;
    // Bound to this very object, so user() acts on the label it was taken from.
    User user_{*this};
};

}  // namespace ui
