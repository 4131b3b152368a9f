// Creating a component: the create dialog, the new record with its insert, and the row.
#include "steps/editcomps/frmBoardOptEditComps.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "compat/Text.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colSubtypePins.h"
#include "lifecycle/mdlSaveLoadNames.h"
#include "app/ShellForms.h"
#include "steps/editcomps/frmDialogEditCompsCreate.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;

namespace {

constexpr const char* kCrLf = "\r\n";

}  // namespace

// intEditState serves as the gate between edit actions: 0 is idle, 1 is held here while the dialog
// and the insert run, and deleteSelectedComponents also does its work only in state 0. Both early
// returns below must put it back to 0, or further creates and deletes would be refused. It is 0
// again before the new component is handed to moveSelectedComponents.
void frmBoardOptEditComps::createComponent() {
    if (intEditState != 0) return;
    intEditState = 1;
    std::string name, landPattern;
    int16_t geometry = -1;
    // The result is 1 for OK and 2 otherwise. The three output arguments are written in both
    // cases, so they mean something only after a 1.
    if (frmDialogEditCompsCreate::getCompsCreate(*this, name, landPattern, geometry, "Create Component") != 1) {
        intEditState = 0;
        return;
    }
    auto c = newComponentRecord(name, landPattern, geometry);
    if (!c) {
        ui::services().messageBox("The component could not be created in the CAD view.", ui::MsgButtons::Ok,
                                  ui::MsgIcon::Exclamation, "K7R Tracewise");
        intEditState = 0;
        return;
    }
    // The row takes a share of the record through its last cell. The flag kCreated makes Comp
    // Modified start as "1", so anyRowModified() sees the new row at once.
    const int r = addComponentRow(c->strReferenceName, c->strLandPatternName, kNoPackage, c->sglX, c->sglY,
                                  c->strSurface, c->sglRotation, c, kCreated);
    setModifiedFlag(r, kCreated);
    fgComps.showCell(r, 0);
    gridSelectRow(r, true);
    syncSelectionToViewer(false);
    intEditState = 0;
    moveSelectedComponents(true);
}

// Builds the record in two stages: defaults first, then the insert through ocxCreateRefDes and the
// attributes read back from the viewer. Returns null when the insert fails, and the record is then
// dropped with its shared pointer. objEditBoard must be set, as its extents are read without a
// check.
std::shared_ptr<clsComponent> frmBoardOptEditComps::newComponentRecord(const std::string& refDes,
                                                                       const std::string& landPattern,
                                                                       int16_t geometry) {
    auto c = std::make_shared<clsComponent>();
    c->strReferenceName = refDes;
    c->intGeometrynumber = geometry;
    // Stands at 0 until the insert; after it, this field is what addresses the new entity for
    // setCurrentEntity.
    c->lngDataPosition = 0;
    c->strLandPatternName = landPattern;
    // The component starts at half of both board extents: a board of 10 by 6 places it at 5, 3.
    c->sglX = static_cast<float>(objEditBoard->dblXExtent / 2.0);
    c->sglY = static_cast<float>(objEditBoard->dblYExtent / 2.0);
    c->sglRotation = 0;
    c->strSurface = "T";
    c->blnSMD = false;
    c->blnUseBoardCamera = true;
    c->blnThisCameraForAllPins = false;
    c->intContrast = 1;
    c->intIntegrations = 1;
    // Both collections must exist before the calls below, which dereference colAttributes()
    // without a test.
    c->colAttributes(std::make_shared<colAttributes>());
    c->colSubtypePins(std::make_shared<colSubtypePins>());
    // A failed insert would leave the record addressing no entity: nothing is created.
    if (!ocxCreateRefDes(*c)) return nullptr;
    // readInsertAttributes names no entity in its viewer calls, so the new one has to be made
    // current first.
    vxeditor::instance().setCurrentEntity(boardGeometry(), c->lngDataPosition);
    const bool smd = readInsertAttributes(*c->colAttributes());
    // The insert may have brought this attribute along already. Its value is then overwritten,
    // otherwise it is added, so the record ends up with "Tested" either way.
    if (c->colAttributes()->Exists("k7r_test_status"))
        c->colAttributes()->Item("k7r_test_status")->strValue("Tested");
    else
        c->colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
    c->blnSMD = smd;
    return c;
}

// Copies the current entity's attributes into the collection under their keywords and tells
// whether an SMD keyword was among those added. The keyword's presence decides, whatever its case
// or value: "smd" with the value "0" still gives true.
bool frmBoardOptEditComps::readInsertAttributes(colAttributes& attributes) {
    vxeditor::VxControl& vx = vxeditor::instance();
    bool smd = false;
    vxeditor::VxControl::ShortList indexes;
    // A nonzero status means that the list could not be had: nothing is added and the component
    // counts as not SMD.
    if (vx.listAttributes(indexes) != 0) return false;
    for (int16_t index : indexes) {
        std::string text, keyword, value;
        int16_t valueType = 0, other = 0;
        vx.describeAttribute(index, text, keyword, value, valueType, other);
        std::string read;
        // Skips an attribute whose value cannot be read, one without a keyword, and one whose
        // keyword is already held, so the first of two equal keywords wins.
        if (vx.getAttributeValue(index, read) != 0 || keyword.empty() || attributes.Exists(keyword)) continue;
        attributes.Add(keyword, read, keyword);
        if (compat::upperCase(keyword) == "SMD") smd = true;
    }
    return smd;
}

// ---- the dialog

frmDialogEditCompsCreate& frmDialogEditCompsCreate::instance() {
    return ShellForms::get<frmDialogEditCompsCreate>(kName);
}

frmDialogEditCompsCreate::frmDialogEditCompsCreate() : Form(kName) {
    cboLandPattern.setStyle(ui::ComboStyle::DropDownList);
    txtCompName.setMaxLength(64);
    cmdOK.click.on([this] { ok(); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] { close(false); });
    // Enter (13) in the name box acts as the OK button, with the same validation.
    txtCompName.keyDown.on([this](int& k, int) {
        if (k == 13) ok();
    });
    cboLandPattern.keyPress.on([this](int& k) {
        if (k == 13) ok();
    });
    ui::WindowDecl window = ui::WindowDecl::fixedDialog(4800, 2100);
    window.kind = ui::WindowKind::Dialog;
    setCaption("Create Component");
    arrange(window, L::canvas({
                        L::place(lblCompName, 120, 210, 1900, 255), L::place(txtCompName, 2100, 180, 2500, 315),
                        L::place(lblLandPattern, 120, 630, 1900, 255), L::place(cboLandPattern, 2100, 600, 2500, 315),
                        L::place(cmdOK, 840, 1260, 1300, 400), L::place(cmdCancel, 2640, 1260, 1300, 400),
                    }));
}

// Runs the one shared dialog instance modally, so whatever an earlier use left in it has to be
// reset before it is shown.
int32_t frmDialogEditCompsCreate::getCompsCreate(frmBoardOptEditComps& frmParent, std::string& strCompName,
                                                 std::string& strLandPatternName, int16_t& intLandPatternGeoNum,
                                                 const std::string& strCaption) {
    frmDialogEditCompsCreate& d = instance();
    d.load();
    // The caller's pointer shape is kept for the end, since the dialog itself is shown with the
    // default one.
    const ui::MousePointer pointer = ui::services().mousePointer();
    ui::services().setMousePointer(ui::MousePointer::Default);
    ui::pumpEvents();
    d.parent_ = &frmParent;
    d.setCaption(strCaption);
    d.name_.clear();
    d.landPattern_.clear();
    d.geometry_ = -1;
    // Preset to false so that a dialog that goes away without passing through close() counts as
    // cancelled.
    d.byOk_ = false;
    d.cboLandPattern.clear();
    // validateEntry() lifts the limit on this same instance, so it is set again for the new entry.
    d.txtCompName.setMaxLength(64);
    d.txtCompName.setText("");
    // The land patterns ordered by text, after the prompt.
    std::vector<std::pair<std::string, int32_t>> patterns;
    if (frmParent.objEditBoard && frmParent.objEditBoard->colLandPatterns())
        for (const auto& lp : *frmParent.objEditBoard->colLandPatterns())
            patterns.emplace_back(lp->strName, lp->intGeometrynumber);
    // Plain character order, so capitals come before small letters. Land patterns of equal name
    // keep their order from the collection and stay apart by their geometry number.
    std::stable_sort(patterns.begin(), patterns.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    d.cboLandPattern.addItem(kSelectLandPattern);
    // The prompt carries -1, the same value that close() gives when nothing is selected.
    d.cboLandPattern.setItemData(0, -1);
    for (const auto& [name, geometry] : patterns) {
        d.cboLandPattern.addItem(name);
        // The geometry number travels as item data, so close() can read it from the chosen line
        // without looking up the name again.
        d.cboLandPattern.setItemData(d.cboLandPattern.listCount() - 1, geometry);
    }
    d.cboLandPattern.setListIndex(0);
    d.show(ui::Modal, &frmParent);
    // The answers come from the members that close() filled, because the form is already unloaded
    // when the modal call returns.
    strCompName = d.name_;
    strLandPatternName = d.landPattern_;
    intLandPatternGeoNum = d.geometry_;
    ui::services().setMousePointer(pointer);
    return d.byOk_ ? 1 : 2;
}

// Checks the entry and writes the corrected name back to the box. Later checks overwrite the
// message of earlier ones, so one message appears at most. Example: " r1-a " is trimmed and raised
// to "R1-A", becomes "R1_A", and is refused once so that the user can look at it; a second OK then
// accepts it if it is unique and a land pattern is chosen.
bool frmDialogEditCompsCreate::validateEntry() {
    std::string message;
    if (cboLandPattern.text() == kSelectLandPattern) message = "Please select a land pattern to create.";
    std::string name = txtCompName.text();
    const size_t b = name.find_first_not_of(' '), e = name.find_last_not_of(' ');
    name = b == std::string::npos ? std::string() : compat::upperCase(name.substr(b, e - b + 1));
    if (mdlSaveLoad::ReplaceIllegalCharacters(name, frmBoardOptEditComps::illegalCharacterList(), "_", "0"))
        message = std::string("The reference designator name entered contained one or more illegal characters.") +
                  kCrLf + "These illegal characters have been replaced with legal ones." + kCrLf + kCrLf +
                  "Please review the requested name and try again.";
    // Runs on the name after the replacement, because that replacement can itself produce a name
    // already taken.
    if (!name.empty() && parent_ && !parent_->componentNameIsUnique(name)) {
        message = std::string("The reference designator name entered already exists on this board.") + kCrLf +
                  "A unique name has been created based on the name entered." + kCrLf + kCrLf +
                  "Please review the requested name and try again.";
        name = parent_->uniqueCandidate(name);
    }
    if (name.empty())
        message = std::string("The reference designator name entered is invalid.") + kCrLf + kCrLf +
                  "Please review the requested name and try again.";
    // The suggestion may exceed the typing limit; the box holds it whole.
    txtCompName.setMaxLength(0);
    // Written on success too: close() takes the name from this box, and so gets it trimmed and in
    // capitals.
    txtCompName.setText(name);
    if (message.empty()) return true;
    ui::services().messageBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "K7R Tracewise");
    return false;
}

void frmDialogEditCompsCreate::ok() {
    if (validateEntry()) close(true);
}

// Serves both OK and Cancel. The controls are copied into the members before unload(), and
// getCompsCreate reads the copies.
void frmDialogEditCompsCreate::close(bool byOk) {
    byOk_ = byOk;
    name_ = txtCompName.text();
    landPattern_ = cboLandPattern.text();
    const int i = cboLandPattern.listIndex();
    geometry_ = i >= 0 ? static_cast<int16_t>(cboLandPattern.itemData(i)) : -1;
    unload();
}
