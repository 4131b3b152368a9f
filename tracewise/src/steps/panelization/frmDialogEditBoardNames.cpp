/*
 * Lets the user rename boards in a grid and carries the accepted names into the CAD data and the
 * model. getNewBoardNames passes position and mode to the shared instance before loading it;
 * Form_Load then clears the last result and fills the rows. Edits are coloured as they are made,
 * and OK checks the whole grid before it renames anything. The result waits in result_ and
 * changed_ until getNewBoardNames copies it out after the modal show, so both button handlers hide
 * the form instead of unloading it.
 */
#include "steps/panelization/frmDialogEditBoardNames.h"

#include <cmath>

#include "steps/panelization/PanelFormLayout.h"
#include "app/mdlFormatDataNames.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "ui/Utf8.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kExisting = 0, kNew = 1, kGeometry = 2;
constexpr const char* kCharacterList = "@ # . , : ' ` \" | ; < > / \\ - tab space";

// Only the verdict counts here; the cleaned text is dropped, so a bad name is reported to the user
// rather than altered.
bool passesRule(const std::string& name) {
    std::string cleaned;
    return mdlFormatData::removeInvalidCharacters(name, cleaned, true, mdlFormatData::kBoardNameMaxLength);
}

}  // namespace

frmDialogEditBoardNames& frmDialogEditBoardNames::instance() { return ShellForms::get<frmDialogEditBoardNames>(kName); }

frmDialogEditBoardNames::frmDialogEditBoardNames() : Form(kName) {
    fgBoards.setCols(3);
    fgBoards.setRows(1);
    fgBoards.setFixedRows(1);
    fgBoards.setFixedCols(0);
    fgBoards.setHeaderTexts("Existing Board Names\tEnter New Name\tBoard Geo Num");
    fgBoards.setColWidth(kExisting, 2805);
    fgBoards.setColWidth(kNew, 2505);
    // The hidden column holds the geometry number, the key by which OK finds the board again,
    // whatever its names are.
    fgBoards.setColHidden(kGeometry, true);
    fgBoards.setEditable(ui::Editable::KbdMouse);
    // Row 0 is the header, and the old names are fixed because OK compares the new names with
    // them.
    fgBoards.beforeEdit.on([this](int r, int c, bool& cancel) { cancel = r < 1 || c != kNew; });
    fgBoards.afterEdit.on([this](int r, int c) {
        if (r >= 1 && c == kNew) colourCell(r);
    });
    for (ui::Label* l : {&lblYellowNote, &lblErrMsg1, &lblErrMsg2, &lblErrMsg3}) l->setVisible(false);
    OKButton.click.on([this] { OKButton_Click(); });
    CancelButton.setCancelButton(true);
    CancelButton.click.on([this] { CancelButton_Click(); });
    ui::WindowDecl window = ui::WindowDecl::fixedDialog(5700, 4800);
    window.kind = ui::WindowKind::Dialog;
    setCaption("Edit Board Names");
    arrange(window, L::canvas({
                        L::place(lblErrMsg1, 120, 60, 5460, 255),
                        L::place(lblErrMsg2, 120, 315, 5460, 255),
                        L::place(lblErrMsg3, 120, 570, 5460, 255),
                        L::place(fgBoards, 120, 900, 5460, 2220),
                        L::place(lblYellowNote, 120, 3240, 5460, 255),
                        L::place(OKButton, 2880, 3720, 1215, 375),
                        L::place(CancelButton, 4320, 3720, 1215, 375),
                    }));
}

bool frmDialogEditBoardNames::getNewBoardNames(ui::Form& frmParent,
                                               compat::OrderedDictionary<std::string>& dictBrdsChanged,
                                               bool blnCritical) {
    frmDialogEditBoardNames& d = instance();
    d.top_ = compat::toInt32(std::fabs((frmParent.height() + frmParent.top() + 1785) / 2.0));
    d.left_ = frmParent.width() + frmParent.left();
    d.critical_ = blnCritical;
    d.load();
    d.show(ui::Modal, &frmParent);
    dictBrdsChanged = d.changed_;
    const bool result = d.result_;
    if (d.isLoaded()) d.unload();
    return result;
}

void frmDialogEditBoardNames::Form_Load() {
    setTop(top_);
    setLeft(left_);
    result_ = false;
    changed_.RemoveAll();
    lblYellowNote.setVisible(false);
    for (ui::Label* l : {&lblErrMsg1, &lblErrMsg2, &lblErrMsg3}) l->setVisible(critical_);
    // Without the three message lines the grid moves up into their place: from 900 to 120, and
    // with a height of 3000 it ends at 3120, the same bottom edge as 900 plus 2220.
    if (!critical_) fgBoards.move(fgBoards.left(), 120, fgBoards.width(), 3000);
    fgBoards.setRows(1);
    if (!gProject || !gProject->colBoards()) return;
    for (const auto& b : *gProject->colBoards()) {
        // Old and new name start equal, so an untouched row is later skipped as unchanged.
        fgBoards.addItem(b->strName + "\t" + b->strName + "\t" + std::to_string(b->intGeometrynumber));
        colourCell(fgBoards.rows() - 1);
    }
}

void frmDialogEditBoardNames::colourCell(int r) {
    const bool refused = !passesRule(fgBoards.text(r, kNew));
    fgBoards.setCellBackColor(r, kNew, refused ? kRefused : ui::colours::WindowBackground);
    // The note appears when a name is refused and stays on while the dialog is open, even after
    // the cell is corrected. A critical dialog explains the yellow cells in its message lines
    // instead.
    if (refused && !critical_) lblYellowNote.setVisible(true);
}

void frmDialogEditBoardNames::OKButton_Click() {
    bool duplicate = false, tooLong = false, invalid = false;
    const int rows = fgBoards.rows();
    for (int r = 1; r < rows; ++r) {
        const std::string& name = fgBoards.text(r, kNew);
        // Each pair is compared once, ignoring case, so Top and TOP clash.
        for (int k = r + 1; k < rows; ++k)
            if (compat::equalsIgnoreCase(fgBoards.text(k, kNew), name)) duplicate = true;
        // Length is counted in characters: 22 pass, 23 do not. It is tested first because
        // passesRule is given a maximum too; without the split a long name would also be reported
        // as having invalid characters.
        const bool longName = ui::utf8::length(name) >= 23;
        const bool bad = !longName && !passesRule(name);
        tooLong = tooLong || longName;
        invalid = invalid || bad;
        fgBoards.setCellBackColor(r, kNew, longName || bad ? kRefused : ui::colours::WindowBackground);
        if ((longName || bad) && !critical_) lblYellowNote.setVisible(true);
    }
    std::string message;
    if (duplicate)
        message = "Board names must all be unique.";
    else if (tooLong && invalid)
        message = std::string("Board names cannot be longer than 22 characters,") + kCrLf +
                  "and cannot contain any of the following characters:" + kCrLf + "\t" + kCharacterList;
    else if (invalid)
        message = std::string("Board names cannot contain any of the following characters:") + kCrLf + "\t" +
                  kCharacterList;
    else if (tooLong)
        message = "Board names must be at most 22 characters long.";
    if (!message.empty()) {
        mdlMain::showMessageBox(message, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
        return;
    }
    std::string notRenamed;
    colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
    for (int r = 1; r < rows; ++r) {
        const std::string name = PanelFormLayout::trimBlanks(fgBoards.text(r, kNew));
        const std::string& old = fgBoards.text(r, kExisting);
        // An emptied or unchanged name leaves the board as it is.
        if (name.empty() || name == old) continue;
        const std::string key = fgBoards.text(r, kGeometry);
        if (!boards.Exists(key)) continue;
        clsBoard& board = *boards.Item(key);
        // The CAD block first: a board the viewer did not rename keeps its name in the model too.
        if (vxeditor::instance().renameFile(board.lngFilePosition, name) != 0) {  // 189
            notRenamed += kCrLf + old;
            continue;
        }
        result_ = true;
        board.strName = name;
        changed_.Set(old, name);
    }
    // A viewer refusal does not undo the boards already renamed; those stay in changed_, and the
    // dialog closes all the same.
    if (!notRenamed.empty())
        mdlMain::showMessageBox("These boards could not be renamed in the CAD data:" + notRenamed,
                                ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
    hide();
}

// Cancel reports nothing changed; boards are touched only by the OK handler, so there is nothing
// to undo here.
void frmDialogEditBoardNames::CancelButton_Click() {
    result_ = false;
    changed_.RemoveAll();
    hide();
}
