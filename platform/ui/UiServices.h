#pragma once
// What the forms need of the screen besides their controls: message and input
// boxes, file and colour dialogs, the mouse pointer, key state, letting pending
// events run, top-most windows, screen and text metrics, popup menus, help pages
// and the form host. One instance serves the program, reached through services();
// the program sets the Qt implementation at start-up, a test sets ScriptedUi.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Colour.h"
#include "ui/Font.h"

namespace ui {

class Form;
class FormHost;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Exclamation, Information, Question };
enum class MsgDefault { First, Second, Third };
enum class MsgModality { Application, System };
enum class MsgResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
enum class MousePointer { Default = 0, Hourglass = 11 };
enum class Key { Shift = 16, Control = 17 };

inline constexpr const char* defaultTitle = "K7R Tracewise";

struct MessageBoxRequest {
    std::string text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    MsgDefault defaultButton = MsgDefault::First;
    std::string title;  // "" gives defaultTitle
    MsgModality modality = MsgModality::Application;
};

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
    bool placed = false;  // left and top in twips of the screen
    int left = 0;
    int top = 0;
};

struct FileDialogRequest {
    std::string title;
    std::string filter;  // "description|pattern" pairs joined by "|"
    std::string initDir;
    std::string fileName;
    std::string defaultExt;
};

struct FileDialogResult {
    bool cancelled = true;
    std::string path;
};

// One entry of a popup menu; a separator has no identifier of its own.
struct MenuEntry {
    std::string id;
    std::string caption;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // An empty title gives defaultTitle.
    MsgResult messageBox(MessageBoxRequest request);
    MsgResult messageBox(std::string text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                         std::string title = {}, MsgDefault defaultButton = MsgDefault::First,
                         MsgModality modality = MsgModality::Application);
    // The text, or "" on Cancel.
    std::string inputBox(InputBoxRequest request);
    // The default extension is appended to a chosen name that has none.
    FileDialogResult fileOpen(const FileDialogRequest& request);
    FileDialogResult fileSave(const FileDialogRequest& request);
    // The chosen colour, or none on Cancel.
    std::optional<Colour> chooseColour(Colour initial, bool startFromInitial);
    // The chosen entry's identifier, or "" when the menu closed without a choice.
    // `owner` names the popup tool or the menu (for records).
    std::string popupMenu(const std::string& owner, const std::vector<MenuEntry>& entries);

    virtual void setMousePointer(MousePointer pointer) = 0;
    virtual MousePointer mousePointer() = 0;
    // Down now, or pressed since the previous query of that key.
    virtual bool keyState(Key key) = 0;
    // Lets pending events run; any handler may run again meanwhile.
    virtual void pumpEvents() = 0;
    // The form stays above all windows, shown without taking the focus when asked.
    virtual void setTopMost(Form& form, bool showWithoutActivating) = 0;
    virtual ScreenSize screenPixels() = 0;
    virtual double twipsPerPixel() = 0;
    virtual int textWidth(const Font& font, std::string_view text) = 0;
    // With wrapWidth > 0 the text wraps at that width (twips).
    virtual int textHeight(const Font& font, std::string_view text, int wrapWidth = 0) = 0;
    // A help page shown in the help pane, or in a window of its own.
    virtual void helpNavigated(const std::string& url, bool newWindow) = 0;
    // Opens an address (a file address, with or without a query) in the desktop's browser.
    virtual void openInBrowser(const std::string& url) = 0;
    // Ends the program with that exit status; does not return. The scripted
    // double throws ScriptedUi::ProgramEnded instead.
    [[noreturn]] virtual void endProgram(int status) = 0;
    virtual FormHost& formHost() = 0;

protected:
    virtual MsgResult doMessageBox(const MessageBoxRequest& request) = 0;
    virtual std::string doInputBox(const InputBoxRequest& request) = 0;
    virtual FileDialogResult doFileOpen(const FileDialogRequest& request) = 0;
    virtual FileDialogResult doFileSave(const FileDialogRequest& request) = 0;
    virtual std::optional<Colour> doChooseColour(Colour initial, bool startFromInitial) = 0;
    virtual std::string doPopupMenu(const std::string& owner, const std::vector<MenuEntry>& entries) = 0;
};

// The program's services; raises error 91 when none are set.
UiServices& services();
UiServices* servicesIfSet();
void setServices(UiServices* services);
// "Let pending events run".
void pumpEvents();

// The name with the default extension appended when its file name has none.
std::string withDefaultExtension(const std::string& path, const std::string& defaultExt);

}  // namespace ui
