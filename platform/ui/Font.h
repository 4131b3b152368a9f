#pragma once
// The font a control draws its texts with; text sizes in twips come from
// UiServices::textWidth and textHeight for it.

#include <string>

namespace ui {

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;

    bool operator==(const Font&) const = default;
};

}  // namespace ui
