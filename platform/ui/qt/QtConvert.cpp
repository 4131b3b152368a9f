/*
 * Translates values between the model's conventions and Qt's: text, lengths, colours, keys, caret
 * places, fonts and file filters. The functions keep no state. The lengths ask the primary screen
 * for its resolution on each call, and the two place functions share one walk over the text so
 * that they agree on breaks and wide characters.
 */
#include "ui/qt/QtConvert.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <cmath>

#include "ui/EditKeys.h"
#include "ui/Utf8.h"

namespace ui::qt {

QString toQ(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string fromQ(const QString& s) { return s.toUtf8().toStdString(); }

QString shownText(std::string_view s) {
    QString q = toQ(s);
    // Pairs go first; replacing the lone "\r" first would turn each pair into two breaks.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QChar('\r'), QChar('\n'));
    return q;
}

QString withoutMnemonics(QString text) {
    // A control character holds the place of "&&" while single marks are removed: "A && &B"
    // becomes "A \x01 &B", then "A \x01 B", then "A & B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QChar('&'));
    text.replace(QChar('\x01'), QChar('&'));
    return text;
}

double twipsPerPixel() {
    QScreen* screen = QGuiApplication::primaryScreen();
    double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // An inch has 1440 twips, so 96 dots per inch give 15 twips a pixel, which is also the
    // fallback without a usable resolution.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Rounds to the nearest pixel on both sides of zero: at 15 twips a pixel, 100 gives 7 and -100
// gives -7.
int toPixels(int twips) { return static_cast<int>(std::lround(twips / twipsPerPixel())); }
int toTwips(int pixels) { return static_cast<int>(std::lround(pixels * twipsPerPixel())); }

QColor toQColor(Colour c, const QPalette& palette) {
    // Red is in the lowest byte: 0x00FF8000 is red 0, green 128, blue 255.
    if (!isSystemColour(c)) return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                          static_cast<int>((c >> 16) & 0xFF));
    // The low byte of a system colour is its index; an index not listed takes the window colour.
    switch (c & 0xFF) {
        case 0x05: return palette.color(QPalette::Base);
        case 0x08: return palette.color(QPalette::Text);
        case 0x0D: return palette.color(QPalette::Highlight);
        case 0x0E: return palette.color(QPalette::HighlightedText);
        case 0x0F: return palette.color(QPalette::Button);
        case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
    }
}

int keyCode(const QKeyEvent& e) {
    int k = e.key();
    switch (k) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Delete: return 46;
        default: break;
    }
    // F1 is 112 and the rest follow in order, so F5 is 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    // Qt numbers these keys by their ASCII capitals and digits, so A is 65 with or without Shift.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    // Any other key that types a character: the US-keyboard key of that character,
    // as the controls' user faces give it ("#" is the key "3", never 0, which swallows).
    const QString t = e.text();
    if (!t.isEmpty()) return editKeys::codeOf(static_cast<char32_t>(t.toUcs4().value(0)));
    return 0;
}

int shiftMask(Qt::KeyboardModifiers m) {
    int s = 0;
    // The bits add up: Shift with Ctrl is 3.
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

char32_t keyChar(const QKeyEvent& e) {
    // With Ctrl or Alt held a key counts as a command and types nothing.
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    switch (e.key()) {
        case Qt::Key_Backspace: return U'\b';
        case Qt::Key_Return:
        case Qt::Key_Enter: return U'\r';
        case Qt::Key_Escape: return U'\x1b';
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete: return 0;
        default: break;
    }
    QString t = e.text();
    if (t.isEmpty()) return 0;
    // Decoded to whole code points, so a character outside the 16-bit range is not cut in half.
    auto ucs = t.toUcs4();
    if (ucs.isEmpty() || ucs.front() < 32) return 0;
    return static_cast<char32_t>(ucs.front());
}

bool isModifierKey(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock: return true;
        default: return false;
    }
}

namespace {
struct Place {
    int model = 0, shown = 0;
};

// Walks the text to `pos`, counted in the widget's units or in the model's.
Place walkTo(const std::string& text, int pos, bool inWidget, bool multiLine) {
    Place p;
    std::size_t at = 0;
    // In a multi-line "a\r\nb" the place before "b" is 3 in the model and 2 in the widget. A
    // character above 0xFFFF counts 1 and 2. A place inside a pair moves on to its end, a negative
    // one gives 0, and one past the text gives its end.
    while ((inWidget ? p.shown : p.model) < pos && at < text.size()) {
        if (multiLine && text.compare(at, 2, "\r\n") == 0) {
            at += 2;
            p.model += 2;
            p.shown += 1;
            continue;
        }
        const char32_t c = utf8::decode(text, at);
        p.model += 1;
        p.shown += c > 0xFFFF ? 2 : 1;
    }
    return p;
}
}  // namespace

int widgetPlace(const std::string& text, int pos, bool multiLine) { return walkTo(text, pos, false, multiLine).shown; }
int modelPlace(const std::string& text, int pos, bool multiLine) { return walkTo(text, pos, true, multiLine).model; }

QFont toQFont(const Font& f) {
    QFont q;
    // This name is not looked up; the application's default family is kept instead.
    if (f.name != "MS Sans Serif") q.setFamily(toQ(f.name));
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    return q;
}

QString qtFilter(std::string_view filter) {
    QStringList parts = toQ(filter).split(QChar('|'));
    QStringList out;
    // Parts are taken in twos, description then pattern; a last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString pattern = parts[i + 1];
        pattern.replace(QChar(';'), QChar(' '));
        if (!description.contains(QChar('(')))
            out << description + " (" + pattern + ")";
        else
            out << description.section(QChar('('), 0, 0).trimmed() + " (" + pattern + ")";
    }
    return out.join(QStringLiteral(";;"));
}

}  // namespace ui::qt
