#pragma once
// Conversions between the controls' conventions and Qt's: texts (UTF-8, "\r\n"
// as one break), twips and pixels at the screen's logical resolution, packed
// colours (blue, green, red; system colours as palette roles), the platform's
// key codes and shift masks, and file-dialog filters.

#include <QColor>
#include <QPalette>
#include <QString>
#include <string>
#include <string_view>

#include "ui/Colour.h"
#include "ui/Font.h"

class QKeyEvent;
class QFont;

namespace ui::qt {

QString toQ(std::string_view s);
std::string fromQ(const QString& s);
// A caption or message as shown: "\r\n" and a lone "\r" become one break.
QString shownText(std::string_view s);
// A caption as drawn: "&" marks are dropped, "&&" stays one "&".
QString withoutMnemonics(QString text);

double twipsPerPixel();
int toPixels(int twips);
int toTwips(int pixels);

// System colours (0x80000000 and up) take the palette's role; never written back.
QColor toQColor(Colour c, const QPalette& palette);

// The platform key code of a Qt key (8, 9, 13, 27, 32 to 40, 46, F-keys, A-Z, 0-9); 0 for none.
int keyCode(const QKeyEvent& e);
int shiftMask(Qt::KeyboardModifiers m);
// The character a key types (0 for none).
char32_t keyChar(const QKeyEvent& e);

// A modifier key pressed alone (Shift, Ctrl, Alt, Meta, Caps Lock ...).
bool isModifierKey(const QKeyEvent& e);

// A place in an editor's text: in the model's characters ("\r\n" two of them)
// and in the widget's UTF-16 units (a multi-line box's break one of them).
int widgetPlace(const std::string& text, int modelPlace, bool multiLine);
int modelPlace(const std::string& text, int widgetPlace, bool multiLine);

QFont toQFont(const Font& f);

// "Text files|*.txt|All|*.*" becomes "Text files (*.txt);;All (*.*)".
QString qtFilter(std::string_view filter);

}  // namespace ui::qt
