/*
 * Lists the panel programs below the NDF root and returns the folder and panel name of the one
 * chosen. OpenNDFFile drives it: it loads the form, has fillList build the grid, shows it modally,
 * and reads the selected row before unloading. blnOpenChosen_ tells Open from the other ways to
 * close, and each grid row carries its folder path as row data, so the displayed name need not be
 * unique.
 */
#include "lifecycle/frmDialogOpenNDF.h"

#include <any>
#include <filesystem>
#include <fstream>

#include "app/mdlMainEnvironment.h"
#include "compat/DateTime.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "shell/main/StepNdfFeedback.h"
#include "app/ShellForms.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;
namespace fs = std::filesystem;

namespace {
// Longest first line of dir_id.dat taken as a panel name.
constexpr std::size_t kMaxPanelNameLine = 255;
}

frmDialogOpenNDF& frmDialogOpenNDF::instance() { return ShellForms::get<frmDialogOpenNDF>(kName); }

frmDialogOpenNDF::frmDialogOpenNDF() : Form(kName) {
    setCaption("Open K7R Panel Program (NDFs)");
    cmdOpen.setDefaultButton(true);
    cmdCancel.setCancelButton(true);
    fgOpenNDF.setSelectionMode(ui::SelectionMode::ByRow);
    fgOpenNDF.setUserSort(true);
    cmdOpen.click.on([this] { cmdOpen_Click(); });
    cmdCancel.click.on([this] {
        blnOpenChosen_ = false;
        hide();
    });
    // A double-click on the header row or on empty space must not count as a choice.
    fgOpenNDF.dblClick.on([this] {
        if (isDataRow()) cmdOpen_Click();
    });
    fgOpenNDF.rowColChange.on([this] { cmdOpen.setEnabled(isDataRow()); });
    // A sort moves the rows under the selection, so it is dropped and Open stays off until the
    // user picks a row again.
    fgOpenNDF.afterSort.on([this](int, ui::SortOrder) {
        fgOpenNDF.setRow(-1);
        cmdOpen.setEnabled(false);
    });
    const ui::WindowDecl window = ui::WindowDecl::fixedDialog(6600, 4500);
    arrange(window, L::column({L::item(fgOpenNDF).stretch(1),
                               L::row({L::item(cmdHelp).fixedWidth(1215), L::spacer(), L::item(cmdOpen).fixedWidth(1215),
                                       L::item(cmdCancel).fixedWidth(1215)})
                                   .fixedHeight(375)}));
}

// Closed by any other way than Open: cancelled.
void frmDialogOpenNDF::Form_Unload(int&) {
    // Open and Cancel hide the form first, so this applies only when the window itself is closed.
    // The test keeps a later unload from clearing a choice already made.
    if (visible()) blnOpenChosen_ = false;
}

void frmDialogOpenNDF::cmdOpen_Click() {
    blnOpenChosen_ = true;
    hide();
}

// Falls back to the folder's name for a missing, unreadable, overlong, blank or control-character
// line, so a row has a name even when dir_id.dat is damaged. A missing file or blank line is not
// logged.
std::string frmDialogOpenNDF::panelNameOfFolder(const std::string& folder) {
    const fs::path name = fs::path(folder).filename();
    const fs::path file = mdlSaveLoad::findEntry(folder, "dir_id.dat");
    if (!mdlSaveLoad::fileExists(file)) return name.string();
    // Two bytes more than the limit leave room for CR LF: a line of 255 characters with its line
    // end fills the 257 bytes exactly. Reading no further keeps a huge file from being loaded.
    std::string bytes(kMaxPanelNameLine + 2, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets both the fail and the end-of-file state, which is the
    // usual case and no error. Failure without end of file means the file could not be opened or
    // read.
    if (!in && !in.eof()) {
        mdlSaveLoad::logSkipped("dir_id.dat could not be read; the folder's name is used", file, "read error");
        return name.string();
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t end = bytes.find('\n');
    // With no line feed, `end` is npos and substr takes all the bytes, so a file of one
    // unterminated line works too.
    std::string line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // No line feed within more than 255 bytes means the line runs on: a 300-character line fills
    // the buffer with 257 bytes and is refused rather than cut.
    if (end == std::string::npos && bytes.size() > kMaxPanelNameLine) {
        mdlSaveLoad::logSkipped("The first line of dir_id.dat is too long; the folder's name is used", file,
                                "more than " + std::to_string(kMaxPanelNameLine) + " bytes");
        return name.string();
    }
    const std::size_t first = line.find_first_not_of(' ');
    // Trims spaces only. A line of nothing but spaces has no first character and becomes empty,
    // which the last line of this method turns into the folder's name.
    line = first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(' ') - first + 1);
    // Tested on the raw bytes, before decoding. A tab, for one, would split the grid row that
    // fillList builds from this name.
    for (unsigned char c : line)
        if (compat::isControlByte(c)) {
            mdlSaveLoad::logSkipped("The first line of dir_id.dat holds a control character; the folder's name is used",
                                    file, "control character");
            return name.string();
        }
    return line.empty() ? name.string() : compat::decodeWindows1252(line);
}

void frmDialogOpenNDF::fillList() {
    {
        // A program an export that was stopped left aside is listed under its own name.
        StepNdfFeedback feedback;
        // Must come before the root's folders are read below, or a program put back would be
        // missing from this list.
        mdlNDFWrite::putBackLeftPrograms(mdlMain::g_strNdfRoot, feedback);
    }
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    fgOpenNDF.setRedraw(false);
    fgOpenNDF.setRows(1);
    fgOpenNDF.setCols(3);
    fgOpenNDF.setFixedRows(1);
    fgOpenNDF.setFixedCols(0);
    fgOpenNDF.setHeaderTexts("NDF Project\tDate Last Modified\tHash Name");
    fgOpenNDF.setColDataType(1, ui::ColType::Date);
    for (const fs::path& folder : mdlSaveLoad::subFolders(mdlMain::g_strNdfRoot)) {
        const fs::path panel = mdlSaveLoad::findEntry(folder, "panel.ndf");
        // Skips folders without panel.ndf or without any sub-folder.
        if (!mdlSaveLoad::fileExists(panel) || mdlSaveLoad::subFolders(folder).empty()) continue;
        fgOpenNDF.addItem(panelNameOfFolder(folder.string()) + "\t" +
                          compat::regionalDateTimeText(mdlSaveLoad::modificationTime(panel)) + "\t" +
                          folder.filename().string());
        // The path is kept with its row, since the displayed texts alone do not give the folder
        // back. The closing "/" is part of what OpenNDFFile returns.
        fgOpenNDF.setRowData(fgOpenNDF.rows() - 1, folder.string() + "/");
    }
    const bool any = fgOpenNDF.rows() > 1;
    if (any) {
        // Sorts from row 1, leaving the header in place. The row and the Open button are set after
        // the sort, because the afterSort handler clears both.
        fgOpenNDF.sort(ui::SortOrder::GenericDescending, 1, fgOpenNDF.rows() - 1, {1, 2});
        fgOpenNDF.setRowCol(1, 0);
    }
    cmdOpen.setEnabled(any);
    fgOpenNDF.autoSize(0, 2);
    fgOpenNDF.setRedraw(true);
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// Both texts are emptied first, so a cancelled dialog leaves no old value with the caller.
void frmDialogOpenNDF::OpenNDFFile(std::string& strFolderPath, std::string& strPanelName, ui::Form* owner) {
    strFolderPath.clear();
    strPanelName.clear();
    frmDialogOpenNDF& d = instance();
    d.load();
    d.blnOpenChosen_ = false;
    d.fillList();
    d.show(ui::Modal, owner);
    // The row is checked again because a choice is only usable while a data row is selected.
    if (d.blnOpenChosen_ && d.isDataRow()) {
        const std::string* path = std::any_cast<std::string>(&d.fgOpenNDF.rowData(d.fgOpenNDF.row()));
        // The pointer form of any_cast gives null instead of throwing when the row holds no
        // string, and the path then stays empty.
        if (path) strFolderPath = *path;
        strPanelName = d.fgOpenNDF.text(d.fgOpenNDF.row(), 0);
    }
    ShellForms::unload(kName);
}
