/*
 * Puts the fixed part of each user prompt in front of the virtual do... call that shows it: an
 * empty title is filled in before the box appears, and a file name gets its extension after the
 * dialog returns. The free functions reach one process-wide instance through a single stored
 * pointer.
 */
#include "ui/UiServices.h"

#include "compat/Error.h"

namespace ui {

namespace {
UiServices*& current() {
    // Starts null, so services() throws until setServices() has run; servicesIfSet() hands out the
    // null instead.
    static UiServices* s = nullptr;
    return s;
}
}  // namespace

MsgResult UiServices::messageBox(MessageBoxRequest request) {
    if (request.title.empty()) request.title = defaultTitle;
    return doMessageBox(request);
}

MsgResult UiServices::messageBox(std::string text, MsgButtons buttons, MsgIcon icon, std::string title,
                                 MsgDefault defaultButton, MsgModality modality) {
    return messageBox(MessageBoxRequest{std::move(text), buttons, icon, defaultButton, std::move(title), modality});
}

std::string UiServices::inputBox(InputBoxRequest request) { return doInputBox(request); }

FileDialogResult UiServices::fileOpen(const FileDialogRequest& request) {
    FileDialogResult r = doFileOpen(request);
    // A cancelled result keeps its path as the implementation returned it.
    if (!r.cancelled) r.path = withDefaultExtension(r.path, request.defaultExt);
    return r;
}

FileDialogResult UiServices::fileSave(const FileDialogRequest& request) {
    FileDialogResult r = doFileSave(request);
    if (!r.cancelled) r.path = withDefaultExtension(r.path, request.defaultExt);
    return r;
}

std::optional<Colour> UiServices::chooseColour(Colour initial, bool startFromInitial) {
    return doChooseColour(initial, startFromInitial);
}

std::string UiServices::popupMenu(const std::string& owner, const std::vector<MenuEntry>& entries) {
    return doPopupMenu(owner, entries);
}

UiServices& services() {
    if (!current())
        throw compat::Error(compat::err::ObjectNotSet, "ui", "No user interface services are set");
    return *current();
}

UiServices* servicesIfSet() { return current(); }
// Stores the bare pointer and deletes nothing, so the object must outlive its use here; null
// unsets it.
void setServices(UiServices* s) { current() = s; }
void pumpEvents() { services().pumpEvents(); }

std::string withDefaultExtension(const std::string& path, const std::string& defaultExt) {
    if (path.empty() || defaultExt.empty()) return path;
    // Only dots after the last separator count: "a.b/run" with "txt" gives "a.b/run.txt", while
    // "run." already has its dot and stays unchanged.
    std::size_t slash = path.find_last_of("/\\");
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (path.find('.', nameStart) != std::string::npos) return path;
    std::string ext = defaultExt;
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    return path + "." + ext;
}

}  // namespace ui
