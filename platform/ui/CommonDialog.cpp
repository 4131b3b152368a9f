/*
 * Each show method hands the dialog's properties to services() and stores the answer in fileName
 * or color, where the next call starts from it. A cancel goes through cancelled().
 */
#include "ui/CommonDialog.h"

#include "ui/Errors.h"
#include "ui/UiServices.h"

namespace ui {

void CommonDialog::cancelled() {
    if (cancelError) raiseError(errCancel, name(), "");
}

void CommonDialog::showOpen() {
    FileDialogResult r = services().fileOpen({dialogTitle, filter, initDir, fileName, defaultExt});
    if (r.cancelled) {
        // Cleared before cancelled(), which may raise an error, so fileName is empty either way.
        fileName.clear();
        cancelled();
        return;
    }
    fileName = r.path;
}

void CommonDialog::showSave() {
    FileDialogResult r = services().fileSave({dialogTitle, filter, initDir, fileName, defaultExt});
    if (r.cancelled) {
        fileName.clear();
        cancelled();
        return;
    }
    fileName = r.path;
}

void CommonDialog::showColor() {
    auto c = services().chooseColour(color, (flags & 1) != 0);
    if (!c) {
        // Unlike fileName, color keeps its value on a cancel.
        cancelled();
        return;
    }
    color = *c;
}

}  // namespace ui
