/*
 * Collects the backup in two phases. While the parser runs, each Component element is resolved to
 * a live component and appended to components_, and each SubtypePin goes to the last entry, so the
 * order of the elements decides which pins belong where. Once parsing has succeeded, the caller
 * runs apply, which needs no further lookup because the entries already hold their components.
 */
#include "projectfile/clsXMLCancelComponents.h"

#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "projectfile/mdlXMLValues.h"

using mdlXMLValues::strictAttribute;

clsXMLCancelComponents::clsXMLCancelComponents(std::shared_ptr<clsBoard> board) : board_(std::move(board)) {}

// Looks up the current board on first need and keeps it in board_, so a later change of the
// current board does not affect this handler.
clsBoard& clsXMLCancelComponents::board() const {
    if (!board_) {
        const clsProject& project = mdlModel::objectRef(gProject, "gProject");
        board_ = mdlModel::objectRef(project.colBoards(), "colBoards").Item(project.strCurrentBoard);
    }
    return mdlModel::objectRef(board_, "clsBoard");
}

void clsXMLCancelComponents::startDocument() {
    // Drops what an earlier parse left, so a reused handler does not apply old components again;
    // board_ is kept.
    components_.clear();
    currentReferenceName_.clear();
}

void clsXMLCancelComponents::startElement(const std::string&, const std::string& localName, const std::string&,
                                          const saxxml::Attributes& a) {
    // Elements with other names are ignored, and both readers run inside the trap so that their
    // errors carry the same source and number.
    compat::trap("clsXMLCancelCoponents:startElement ", 172, [&] {
        if (localName == "Component")
            readComponent(a);
        else if (localName == "SubtypePin")
            readSubtypePin(a);
    });
}

void clsXMLCancelComponents::readComponent(const saxxml::Attributes& a) {
    Component c;
    c.strReferenceName = strictAttribute(a, "reference_name");
    // Set before the remaining attributes are read, so it already names this component if one of
    // them fails.
    currentReferenceName_ = c.strReferenceName;
    c.strFamily = strictAttribute(a, "family");
    c.blnLocked = mdlXMLValues::readFlag(strictAttribute(a, "locked"));
    c.strPackageName = strictAttribute(a, "package_name");
    // Without a board name: the current board. The component must still be on its board.
    if (const std::string* number = a.find("board_geometry_number")) {
        const clsProject& project = mdlModel::objectRef(gProject, "gProject");
        c.board = mdlModel::objectRef(project.colBoards(), "colBoards")
                      .Item(std::to_string(mdlXMLValues::readInteger16(*number)));
    } else {
        // Called for its effect: it fills board_ when no board was given, and throws if there is
        // none.
        board();
        c.board = board_;
    }
    // The entry is stored only after this lookup, so a component that cannot be found leaves no
    // partial entry behind.
    c.component = mdlModel::objectRef(c.board->colComponents(), "colComponents").Item(c.strReferenceName);
    components_.push_back(std::move(c));
}

void clsXMLCancelComponents::readSubtypePin(const saxxml::Attributes& a) {
    // Without this check, back() on an empty vector would be undefined behaviour.
    if (components_.empty())
        throw compat::Error(compat::err::InvalidArgument, "", "a SubtypePin before any Component");
    Component& c = components_.back();
    Pin p;
    p.strName = strictAttribute(a, "name");
    p.lngNumber = mdlXMLValues::readInteger32(strictAttribute(a, "number"));
    p.strFamily = strictAttribute(a, "family");
    p.strSubtype = strictAttribute(a, "subtype");
    p.intContrast = mdlXMLValues::readInteger16(strictAttribute(a, "camera_contrast"));
    p.intIntegrations = mdlXMLValues::readInteger16(strictAttribute(a, "camera_integrations"));
    p.dblAbsXLoc = mdlXMLValues::readDecimal(strictAttribute(a, "abs_x_loc"));
    p.dblAbsYLoc = mdlXMLValues::readDecimal(strictAttribute(a, "abs_y_loc"));
    p.strSurface = strictAttribute(a, "surface");
    p.blnTop = mdlXMLValues::readFlag(strictAttribute(a, "top"));
    p.blnBottom = mdlXMLValues::readFlag(strictAttribute(a, "bottom"));
    // Keys of the pin collection compare without regard to case.
    if (!c.pinKeys.insert(compat::upperCase(p.strName)).second)
        throw compat::Error(compat::err::DuplicateKey, "",
                            "the pin " + p.strName + " is given twice for component " + c.strReferenceName);
    c.pins.push_back(std::move(p));
}

void clsXMLCancelComponents::apply() const {
    for (const Component& c : components_) {
        const auto& component = c.component;
        component->strFamily = c.strFamily;
        component->blnLocked = c.blnLocked;
        component->strPackageName = c.strPackageName;
        // A fresh collection replaces the old one instead of being merged with it: pins absent
        // from the file disappear, and a component without SubtypePin elements ends up with an
        // empty collection.
        auto pins = std::make_shared<colSubtypePins>();
        for (const Pin& p : c.pins) {
            auto pin = pins->Add(p.strName, p.lngNumber, p.strFamily, p.strSubtype, p.intContrast, p.intIntegrations,
                                 p.dblAbsXLoc, p.dblAbsYLoc, p.strSurface, p.strName);
            // Add takes no side flags, so they are set on the pin it returns.
            pin->blnTop = p.blnTop;
            pin->blnBottom = p.blnBottom;
        }
        // Attached once it is filled. If the file lists a component twice, the later entry wins.
        component->colSubtypePins(std::move(pins));
    }
}
