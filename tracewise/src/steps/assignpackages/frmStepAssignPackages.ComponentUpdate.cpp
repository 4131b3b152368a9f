// A package reaches its components: assignPackageToComponent locks a component
// and queues its package; updateComponentsFromPackages then rebuilds the
// subtype pins of every locked component of the project whose package is queued.
#include "steps/assignpackages/frmStepAssignPackages.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/mdlCalculateExtentsArcs.h"
#include "app/mdlFormatDataNames.h"
#include "app/mdlTestStatusVocabulary.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "app/frmPlexoraProgressBar.h"
#include "ui/UiServices.h"

using mdlModel::objectRef;

namespace {

clsProject& project() { return objectRef(gProject, "gProject"); }

// Only the ASCII letters a to z change; other bytes, such as those of UTF-8 text, pass through, so
// the result doesn't depend on the locale.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
bool sameNoCase(const std::string& a, const std::string& b) { return upper(a) == upper(b); }
bool isNoTest(const std::string& f) { return sameNoCase(f, "No Test"); }
bool isNoLoad(const std::string& f) { return sameNoCase(f, "No Load"); }
// Both untested states keep the real family in strSubtype, not in strFamily. Code that needs that
// family has to go through splitSubtypeName first.
bool untested(const std::string& f) { return isNoTest(f) || isNoLoad(f); }

// The result has at least one part: an empty text gives one empty part, and "A||B" gives "A", ""
// and "B". No part is dropped, so joinBars restores the same text.
std::vector<std::string> splitBars(const std::string& s) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = s.find('|', start);
        parts.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}
std::string joinBars(const std::vector<std::string>& parts) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? "|" : "") + parts[i];
    return s;
}

bool componentIsNoTest(const clsComponent& c) {
    if (!c.colAttributes()) return false;
    // The first attribute with the test status keyword decides, and a later one with the same
    // keyword isn't read.
    for (const auto& a : *c.colAttributes())
        if (a->strKeyword == mdlTestStatus::kAttributeKeyword) return upper(a->strValue()) == "NO TEST";
    return false;
}

// The text has four parts split by bars, in an order the rest of the file relies on: family,
// package, reference name, pin. Family Chip, package R0603, component R1 and pin 1 give "NO
// LOADCHIP|R0603|R1|1". The upper case loses the family's own spelling, so families taken back
// from it are compared without regard to case.
std::string notLoadedText(const std::string& family, const std::string& package, const std::string& refDes,
                          const std::string& pin) {
    return upper("No Load" + family + "|" + package + "|" + refDes + "|" + pin);
}

// A pad's side is stored as seen with its component on top. For a component whose strSurface is
// not "T", the side is turned over: a pad surface starting with B or b gives "T", anything else,
// also an empty one, gives "B", and the two side flags change places.
void applySideRule(clsSubtypePin& s, const clsComponent& c, const clsPad& pad) {
    if (c.strSurface == "T") {
        s.strSurface = pad.strInsertedSurface;
        s.blnTop = pad.blnTop;
        s.blnBottom = pad.blnBottom;
    } else {
        const char first = pad.strInsertedSurface.empty() ? '\0' : pad.strInsertedSurface[0];
        s.strSurface = first == 'B' || first == 'b' ? "T" : "B";
        s.blnTop = pad.blnBottom;
        s.blnBottom = pad.blnTop;
    }
}

}  // namespace

// The first family queued under a name stays until the queue is emptied. Queuing the same package
// again with another family changes nothing.
void frmStepAssignPackages::queuePendingPackage(const std::string& packageName, const std::string& family) {
    if (!dictPendingPackages.Exists(packageName)) dictPendingPackages.Add(packageName, family);
}

// An unchecked row returns at once, which doesn't unlock the component. For a real package this
// sets just the lock and the name; updateComponent later fills in family and pins, so
// updateComponentsFromPackages has to run afterwards. For NO PACKAGE the family, the empty name
// and the empty pin list are set here directly.
void frmStepAssignPackages::assignPackageToComponent(const std::string& refDes, const std::string& family,
                                                     bool checked, const std::string& packageName) {
    if (!checked) return;
    clsProject& p = project();
    clsBoard& board = objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
    clsComponent& c = objectRef(objectRef(board.colComponents(), "colComponents").Item(refDes), "clsComponent");
    queuePendingPackage(packageName, family);
    if (family != "NO PACKAGE") {
        objectRef(p.colPackages(), "colPackages").Item(packageName);  // must exist
        c.blnLocked = true;
        c.strPackageName = packageName;
    } else {
        c.blnLocked = true;
        c.strFamily = "NO PACKAGE";
        c.strPackageName.clear();
        // A new empty collection replaces the old one instead of clearing it, so code holding the
        // old pointer doesn't see the component's new list.
        c.colSubtypePins(std::make_shared<colSubtypePins>());
    }
}

// Looks among a component's subtype pins for one of the wanted family whose family and subtype a
// pin can take over. The result is 0 for a tested sibling, 1 for a No Load one, 2 for a No Test
// one, -2 when none fits and -1 after an exception. Callers test just the sign: below zero, family
// and subtype are empty and the caller must choose its own.
int32_t frmStepAssignPackages::findPinSubtypeFromSiblings(const std::string& pinFamily, const std::string& pinName,
                                                          const colSubtypePins& pins, std::string& family,
                                                          std::string& subtype) {
    family.clear();
    subtype.clear();
    try {
        bool held = false;
        std::string heldFamily, heldSubtype;
        for (const auto& s : pins) {
            if (!untested(s->strFamily)) {
                // A tested sibling of the right family ends the search, even when a No Test one
                // was held before it. One of another family is passed over.
                if (sameNoCase(s->strFamily, pinFamily)) {
                    family = s->strFamily;
                    subtype = s->strSubtype;
                    return 0;
                }
                continue;
            }
            // Once a No Test sibling is held, later untested ones are skipped and just a tested
            // one can replace it. With No Test, No Load and Chip pins in that order, all of family
            // Chip, the third wins and the result is 0; without the third the result is 2.
            if (held) continue;
            std::string baseFamily, baseSubtype;
            mdlFormatData::splitSubtypeName(s->strFamily, s->strSubtype, baseFamily, baseSubtype);
            if (!sameNoCase(baseFamily, pinFamily)) continue;
            std::vector<std::string> parts = splitBars(s->strSubtype);
            // Text without exactly four parts has no known place for the pin name, so this sibling
            // can't serve as a pattern.
            if (parts.size() != 4) continue;
            // The sibling's text names the sibling's own pin, so the last part is exchanged:
            // "CHIP|R0603|R1|1" used for pin 2 becomes "CHIP|R0603|R1|2".
            parts[3] = pinName;
            if (isNoLoad(s->strFamily)) {
                family = s->strFamily;
                subtype = joinBars(parts);
                return 1;
            }
            held = true;
            heldFamily = s->strFamily;
            heldSubtype = joinBars(parts);
        }
        if (held) {
            family = heldFamily;
            subtype = heldSubtype;
            return 2;
        }
        return -2;
    } catch (const std::exception&) {
        family.clear();
        subtype.clear();
        return -1;
    }
}

// Walks every component of every board, but rebuilds just those that are locked and whose package
// name is queued. Components are found by package name, so one queued package reaches all the
// locked components that use it, on any board, not just the one passed to
// assignPackageToComponent.
void frmStepAssignPackages::updateComponentsFromPackages(bool withProgress) {
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    auto advance = [&] {
        const float v = progress.ProgressBar.value();
        // The value is capped at the maximum, so extra steps can't push the bar past its end.
        progress.ProgressBar.setValue(v < progress.ProgressBar.max() ? v + 1 : progress.ProgressBar.max());
    };
    if (dictPendingPackages.Count() == 0) {
        // With nothing queued the walk is left out, and the bar takes the steps of all components
        // in one go, again capped at its maximum.
        progress.ProgressBar.setValue(std::min(progress.ProgressBar.max(),
                                               progress.ProgressBar.value() +
                                                   static_cast<float>(lngProjectComponentCount)));
        clearPendingPackageUpdates();
        return;
    }
    clsProject& p = project();
    const auto& packages = objectRef(p.colPackages(), "colPackages");
    std::vector<std::string> skipped;
    for (const auto& board : objectRef(p.colBoards(), "colBoards")) {
        const auto& landPatterns = objectRef(board->colLandPatterns(), "colLandPatterns");
        for (const auto& comp : objectRef(board->colComponents(), "colComponents")) {
            // Counts before the filter below, so components that need no update also move the bar.
            if (withProgress) advance();
            if (!comp->blnLocked || !dictPendingPackages.Exists(comp->strPackageName)) continue;
            const std::string family = dictPendingPackages.Item(comp->strPackageName);
            const auto package = packages.Item(comp->strPackageName);
            const auto& pins = objectRef(package->colPins(), "colPins");
            // Land patterns are looked up by the component's geometry number written as text, on
            // the component's own board.
            const auto lp = landPatterns.Item(std::to_string(comp->intGeometrynumber));
            const auto& pads = objectRef(lp->colPads(), "colPads");
            // A pin without a pad of its name: the component is left as it is.
            std::string missing;
            // All pins are checked before updateComponent starts, since it looks up a pad for each
            // pin while it is already changing the component. A missing pad found halfway would
            // leave the component partly rebuilt.
            for (const auto& pin : pins)
                if (!pads.Exists(pin->strName)) {
                    missing = pin->strName;
                    break;
                }
            if (!missing.empty()) {
                skipped.push_back(comp->strReferenceName + " (board " + board->strName + ", pin " + missing + ")");
                continue;
            }
            updateComponent(*comp, family, *package, pads);
        }
    }
    // Runs for skipped components too, and before the message is shown.
    clearPendingPackageUpdates();
    if (!skipped.empty()) {
        std::string text = "These components were not updated, since their land patterns have no pad named like a "
                           "pin of their package:";
        for (const std::string& s : skipped) text += "\r\n" + s;
        ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
    }
}

// Brings one component's subtype pins in line with its package in three passes: pins that exist
// are kept and corrected and missing ones added, then pins the package doesn't have are removed,
// and last a No Load component whose pins had to change is turned back into a tested one. The
// caller must have made sure that pads holds a pad for each pin name of the package.
void frmStepAssignPackages::updateComponent(clsComponent& comp, const std::string& family, const clsPackage& package,
                                            const colPads& pads) {
    if (!comp.colSubtypePins()) comp.colSubtypePins(std::make_shared<colSubtypePins>());
    // A plain pointer into the collection the component owns. It must be fetched again whenever
    // the component is given another collection, as the single-pin branch does.
    colSubtypePins* spins = comp.colSubtypePins().get();
    const auto& pins = objectRef(package.colPins(), "colPins");
    // Both flags describe the component as it was on entry and must be read before the loop, which
    // adds pins and changes families. Item counts from 1, and the first pin alone decides whether
    // the component counts as No Load.
    const bool hadPins = spins->Count() > 0;
    const bool wasNoLoad = hadPins && isNoLoad(spins->Item(1)->strFamily);
    // Set when an existing pin's family had to change, or when a pin was added to a component that
    // had pins and no sibling fitted. It drives the last pass; the member blnSubtypePinsChanged,
    // also set for any added pin, is separate.
    bool changed = false;
    comp.strFamily = family;
    // Degrees to radians: a rotation of 90 gives about 1.5708.
    const double angle = static_cast<double>(comp.sglRotation) * 3.14159265358979 / 180;
    const bool mirror = comp.strSurface != "T";
    const std::string& pkgName = package.strName;
    const std::string& refDes = comp.strReferenceName;
    const bool noTest = componentIsNoTest(comp);
    auto position = [&](const clsPin& pin, double& x, double& y) {
        x = pin.dblXLocation;
        y = pin.dblYLocation;
        mdlCalculateExtents::rotateScalePoint(x, y, comp.sglX, comp.sglY, 1.0, angle, mirror ? -1 : 0);
    };
    auto add = [&](const clsPin& pin, const std::string& f, const std::string& s, double x, double y,
                   const clsPad& pad) {
        auto sp = spins->Add(pin.strName, pin.lngNumber, f, s, -1, -1, x, y, pad.strInsertedSurface, pin.strName);
        // Add is handed the pad's own surface, which is right just for a component on top, so the
        // side rule has to follow at once.
        applySideRule(*sp, comp, pad);
    };
    // The family and subtype a sibling pin gives, else the pin's family and the package name.
    auto fromSiblings = [&](clsSubtypePin& s, const clsPin& pin) {
        std::string f, st;
        // When called for an existing pin, that pin is in the list being searched too. It can't
        // match itself, because both callers get here just when its family differs from the
        // package pin's.
        if (findPinSubtypeFromSiblings(pin.strFamily, pin.strName, *spins, f, st) < 0) {
            s.strFamily = pin.strFamily;
            s.strSubtype = pkgName;
        } else {
            s.strFamily = f;
            s.strSubtype = st;
        }
    };
    for (const auto& pin : pins) {
        const auto pad = pads.Item(pin->strName);
        double x = 0, y = 0;
        position(*pin, x, y);
        if (spins->Exists(pin->strName)) {
            const auto s = spins->Item(pin->strName);
            if (untested(s->strFamily)) {
                std::string baseFamily, baseSubtype;
                mdlFormatData::splitSubtypeName(s->strFamily, s->strSubtype, baseFamily, baseSubtype);
                // An untested pin has "No Test" or "No Load" in strFamily, so the family to
                // compare is the one in its subtype text. If it still fits, the pin keeps its
                // untested state and text.
                if (!sameNoCase(baseFamily, pin->strFamily)) {
                    changed = true;
                    blnSubtypePinsChanged = true;
                    if (isNoTest(s->strFamily)) {
                        fromSiblings(*s, *pin);
                    } else {
                        std::vector<std::string> parts = splitBars(s->strSubtype);
                        if (parts.size() == 4) {
                            // Just the family part changes; package, component and pin parts stay.
                            // With pin family Res, "NO LOADCHIP|R0603|R1|1" becomes "NO
                            // LOADRES|R0603|R1|1".
                            parts[0] = upper("No Load" + pin->strFamily);
                            s->strSubtype = joinBars(parts);
                        } else {
                            s->strSubtype = notLoadedText(pin->strFamily, pkgName, refDes, pin->strName);
                        }
                    }
                    // Reset just when the family changes; a pin whose family still fits keeps both
                    // values.
                    s->intContrast = -1;
                    s->intIntegrations = -1;
                }
            } else if (!sameNoCase(s->strFamily, pin->strFamily)) {
                changed = true;
                blnSubtypePinsChanged = true;
                fromSiblings(*s, *pin);
                s->intContrast = -1;
                s->intIntegrations = -1;
            }
            // Number, place and side are renewed for each existing pin, even if its family fits,
            // so a component that was moved, turned or put on the other side gets correct pins.
            s->lngNumber = pin->lngNumber;
            s->dblAbsXLoc = x;
            s->dblAbsYLoc = y;
            s->strSurface = pad->strInsertedSurface;
            applySideRule(*s, comp, *pad);
            continue;
        }
        blnSubtypePinsChanged = true;
        std::string f, st;
        // A single-pin package whose pin finds no sibling starts over: the whole list is thrown
        // away and made again for all pins. That includes a component without pins, where the
        // first pin finds an empty list and gets -2.
        if (package.blnSinglePin) {
            if (findPinSubtypeFromSiblings(pin->strFamily, pin->strName, *spins, f, st) >= 0) {
                add(*pin, f, st, x, y, *pad);
            } else {
                // This also drops pins corrected earlier in the loop; the inner loop makes them
                // anew. It uses the package's family, not that of each pin.
                comp.colSubtypePins(std::make_shared<colSubtypePins>());
                spins = comp.colSubtypePins().get();
                for (const auto& q : pins) {
                    const auto qPad = pads.Item(q->strName);
                    double qx = 0, qy = 0;
                    position(*q, qx, qy);
                    if (noTest)
                        add(*q, "No Test", package.strFamily + "|" + pkgName + "|" + refDes + "|" + q->strName, qx,
                            qy, *qPad);
                    else
                        add(*q, package.strFamily, pkgName, qx, qy, *qPad);
                }
                // The inner loop has covered all pins of the package, so going on would be
                // needless.
                break;
            }
        } else if (hadPins) {
            // A component that already had pins gets the new one in the state of its siblings, so
            // a No Test or No Load component stays so. Without a fitting sibling, the state on
            // entry decides between No Load and the plain pin family.
            if (findPinSubtypeFromSiblings(pin->strFamily, pin->strName, *spins, f, st) >= 0) {
                add(*pin, f, st, x, y, *pad);
            } else {
                if (wasNoLoad)
                    add(*pin, "No Load", notLoadedText(pin->strFamily, pkgName, refDes, pin->strName), x, y, *pad);
                else
                    add(*pin, pin->strFamily, pkgName, x, y, *pad);
                changed = true;
            }
        } else if (noTest) {
            // The No Test text has the same four parts as the No Load one, but keeps its case and
            // has no prefix: "Chip|R0603|R1|1".
            add(*pin, "No Test", pin->strFamily + "|" + pkgName + "|" + refDes + "|" + pin->strName, x, y, *pad);
        } else {
            add(*pin, pin->strFamily, pkgName, x, y, *pad);
        }
    }
    // After the loop each package pin has its subtype pin, so unequal counts mean pins left over
    // from an earlier package.
    if (spins->Count() != pins.Count()) {
        // The names are gathered first, because removing from the collection while walking it
        // would upset the walk.
        std::vector<std::string> gone;
        for (const auto& s : *spins)
            if (!pins.Exists(s->strName)) gone.push_back(s->strName);
        for (const std::string& name : gone) spins->Remove(name);
    }
    // If nothing had to change, the component stays No Load. Otherwise each pin still marked No
    // Load gets the package pin's family and the base subtype from its text. This has to come
    // last, since the passes before it may still write No Load text.
    if (wasNoLoad && changed) {
        // The package pin's own family, not the upper-case one kept in the not-loaded text.
        for (const auto& pin : pins) {
            if (!spins->Exists(pin->strName)) continue;
            const auto s = spins->Item(pin->strName);
            if (!isNoLoad(s->strFamily)) continue;
            std::string baseFamily, baseSubtype;
            mdlFormatData::splitSubtypeName(s->strFamily, s->strSubtype, baseFamily, baseSubtype);
            s->strFamily = pin->strFamily;
            s->strSubtype = baseSubtype;
        }
    }
}
