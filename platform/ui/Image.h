#pragma once
// A picture box showing one image file; loadPicture raises error 53 for a file
// that does not exist.

#include <string>

#include "ui/Control.h"

namespace ui {

class Image : public Control {
public:
    Image(Form& form, std::string name);

    bool stretch() const;
    void setStretch(bool on);
    void loadPicture(const std::string& path);
    void clearPicture();
    const std::string& picturePath() const;

private:
    struct State {
        bool stretch = false;
        std::string path;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }

    State s_;
    State declared_;
};

}  // namespace ui
