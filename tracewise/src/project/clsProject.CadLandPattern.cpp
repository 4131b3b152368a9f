// clsProject: one land pattern of the CAD data with its pads and the board's
// pad stacks they place; missing "SMD" and "PINNR" attributes are written back.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"
#include "model/mdlPadTurn.h"
#include "app/FileUtilk7r.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlFormatDataLists.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlCADViewerDescriptions.h"
#include "project/mdlCadImport.h"
#include "vxeditor/vxeditorInstance.h"

using mdlCadImport::quoted;
using mdlModel::objectRef;

namespace {

// What follows the first line of the refusal of repeated pad names.
std::string duplicateAdvice(const std::string& format) {
    // The lead is common to both endings. Only the advice on where to look depends on the format:
    // NDF has several text files to search, the other formats one input file.
    std::string text =
        "Please fix the problem and try again.\r\n"
        "\r\n"
        "Project load is cancelled and no project will be loaded.\r\n"
        "\r\n"
        "NOTE:\r\n";
    if (format == mdlCadImport::kFormatNdf)
        return text +
               "This error could be caused by multiple pads or pins with the same name\r\n"
               "in either the landpat.ndf, padgeom.ndf and or the packages.ndf files.\r\n"
               "Please edit the appropriate file(s) to ensure pad names\r\n"
               "are unique (used only once) within land pattern definition.";
    return text +
           "You may edit the input file using VIRDEX(tm) to ensure that\r\n"
           "pad names are unique (used only once) within land pattern definition.";
}

// Serves a single repeated name. A longer list is built in CheckRepeatedPadNames, which closes
// with the same advice.
std::string duplicateMessage(const std::string& padName, const std::string& landPatternName,
                             const std::string& format) {
    return "The pad " + quoted(padName) + " is not unique to the land pattern named " + quoted(landPatternName) +
           ".\r\n" + duplicateAdvice(format);
}

// One pad name used more than once within one land pattern.
struct RepeatedPad {
    // Repeats are grouped by this name in shownRepeats and CheckRepeatedPadNames, not by geometry
    // number.
    std::string landPattern;
    std::string pad;  // as its first use spells it
    // Includes the first use. An entry is created with 1 and raised to 2 in the same step, so a
    // finished one holds at least 2.
    int32_t uses = 0;
};

// Which of the repeats (document order) a list of at most `shown` lines holds:
// the first repeat of every land pattern, then the second of each, and so on;
// kept in document order.
std::vector<bool> shownRepeats(const std::vector<RepeatedPad>& repeats, std::size_t shown) {
    // All true when the list fits. Otherwise all start as false and the rounds below mark the
    // chosen ones.
    std::vector<bool> out(repeats.size(), repeats.size() <= shown);
    if (repeats.size() <= shown) return out;
    // Each repeat's rank within its land pattern (repeats of one land pattern follow each other).
    std::vector<std::size_t> rank(repeats.size(), 0);
    // The rank starts again at 0 when the land pattern changes: A, A, A, B, B gives 0, 1, 2, 0, 1.
    for (std::size_t i = 1; i < repeats.size(); ++i)
        if (repeats[i].landPattern == repeats[i - 1].landPattern) rank[i] = rank[i - 1] + 1;
    std::size_t taken = 0;
    // Each round takes the entries of its own rank. With the ranks 0, 1, 2, 0, 1 and `shown` at 3,
    // round 0 marks the first A and the first B, and round 1 marks the second A. The loop ends
    // because there are more repeats than `shown`, and each has a rank that some round reaches.
    for (std::size_t round = 0; taken < shown; ++round)
        for (std::size_t i = 0; i < repeats.size() && taken < shown; ++i)
            if (rank[i] == round) out[i] = true, ++taken;
    return out;
}

std::string repeatLine(const RepeatedPad& r) {
    return "Land pattern " + quoted(r.landPattern) + ", pad " + quoted(r.pad) + ": " + std::to_string(r.uses) +
           " times";
}

// The repeated pad names of every land pattern the block walk reads, in
// document order; names compared as the pad collection compares its keys.
std::vector<RepeatedPad> repeatedPadNames() {
    vxeditor::VxControl& vx = vxeditor::instance();
    std::vector<RepeatedPad> repeats;
    std::vector<int16_t> geometries;
    // Without a list there is nothing to report, and CheckRepeatedPadNames answers true.
    if (vx.listGeometriesOfType(mdlCADViewer::kTypeLandPattern, geometries) != 0) return repeats;  // 79
    struct Seen {
        std::string first;  // the name as its first use spells it
        std::size_t repeat = std::string::npos;  // its entry in `repeats`
    };
    std::unordered_map<std::string, Seen, compat::KeyedHash, std::equal_to<>> seen;  // by upper-case name
    for (const int16_t geometry : geometries) {
        std::vector<int32_t> own;
        if (vx.listEntitiesOfClassMask(geometry, mdlCADViewer::kClassOwnDrawing, own) == 0 && !own.empty()) {  // 213
            int32_t classWord = 0;
            vx.getEntityClassWord(geometry, own.front(), classWord);  // 200
            // The same exact comparison with which the sweep of GetComponentsAndLandPatterns
            // leaves a geometry out.
            if (classWord == mdlCADViewer::kClassOwnDrawing) continue;
        }
        std::vector<int32_t> inserts;
        if (vx.listInsertsOfType(geometry, mdlCADViewer::kInsertPin, inserts) != 0) continue;  // 56
        mdlCADViewer::CadGeometry header;
        mdlCADViewer::describeGeometry(geometry, header);  // 80
        // Names need to be unique only within one geometry, so pad "1" in two land patterns is no
        // repeat.
        seen.clear();
        for (const int32_t position : inserts) {
            mdlCADViewer::CadInsert insert;
            mdlCADViewer::describeInsert(geometry, position, insert);  // 59
            // GetLandPattern adds no pad for an unnamed insert, so several of them cannot clash.
            if (insert.strName.empty()) continue;
            // emplace leaves an existing entry alone, so `it` points at the first use in either
            // case. For "a1", "A1", "A1" the first stores the spelling "a1", the second opens a
            // repeat and brings it to 2, and the third makes it 3.
            auto [it, first] = seen.emplace(compat::upperCase(insert.strName), Seen{insert.strName});
            if (first) continue;
            if (it->second.repeat == std::string::npos) {
                // Kept as an index because push_back may move the entries of `repeats`.
                it->second.repeat = repeats.size();
                repeats.push_back({header.strName, it->second.first, 1});
            }
            ++repeats[it->second.repeat].uses;
        }
    }
    return repeats;
}

// What the entities of one pad stack give the pad placed on it. Every pad
// starts from "Rectangle", 0 x 0, no drill.
struct PadStackReading {
    std::string name;
    // The sides as the pad stack itself has them; GetLandPattern exchanges them for a pad not
    // inserted on "T".
    bool top = false;
    bool bottom = false;
    // 0 means no drill, and GetLandPattern then takes the pad as surface mounted.
    double drill = 0;
    // The shape code that getAperture gives. It stays 0 when no aperture lies on a pad layer, and
    // 0 becomes "Rectangle".
    int16_t shape = 0;
    double sizeA = 0;
    double sizeB = 0;
    // The turn of the aperture that gives the pad its shape (a drill has none of its own).
    double apertureInsertRotation = 0;
    double apertureRotation = 0;
};

// Goes through the entities in order, and later ones replace earlier ones: the last tool gives the
// drill, and the last aperture on a pad layer gives shape, sizes and turns together. The side
// marks only add up. The viewer is read at each call; padStackReading is the way in that
// remembers.
PadStackReading readPadStack(int16_t padStack) {
    vxeditor::VxControl& vx = vxeditor::instance();
    PadStackReading r;
    mdlCADViewer::CadGeometry header;
    mdlCADViewer::describeGeometry(padStack, header);  // 80
    r.name = header.strName;
    std::vector<int32_t> entities;
    if (vx.listEntities(padStack, entities) < 0) return r;  // 54
    for (const int32_t entity : entities) {
        mdlCADViewer::CadEntity entityHeader;
        mdlCADViewer::describeEntity(padStack, entity, entityHeader);  // 58
        mdlCADViewer::CadInsert insert;
        mdlCADViewer::describeInsert(padStack, entity, insert);  // 59
        mdlCADViewer::CadGeometry placed;
        mdlCADViewer::describeGeometry(insert.intPlacedGeometry, placed);  // 80
        // Comes before the layer tests, so a tool gives the drill on whatever layer it lies.
        if (placed.intKind == mdlCADViewer::kKindTool) {
            std::string toolName;
            int16_t reserved = 0, a = 0, b = 0;
            double size = 0;
            vx.getTool(insert.intPlacedGeometry, toolName, reserved, size, a, b);  // 187
            r.drill = size;
        }
        int16_t layerType = 0;
        vx.getLayerType(entityHeader.intLayer, layerType);  // 36
        // The sides are marked for anything placed on these layers, not just apertures. A tool on
        // a layer of type 4 marks both top and bottom.
        switch (layerType) {
            case 1: case 6: r.top = true; break;
            case 2: case 7: r.bottom = true; break;
            case 4: case 9: r.top = r.bottom = true; break;
            default: break;
        }
        const bool padLayer = layerType == 1 || layerType == 2 || layerType == 4 || layerType == 6 ||
                              layerType == 7 || layerType == 9;
        if (!padLayer || placed.intKind != mdlCADViewer::kKindAperture) continue;
        std::string apertureName;
        int16_t shape = 0, count = 0, width = 0;
        double a = 0, b = 0, c = 0, d = 0, xOffset = 0, yOffset = 0, rotation = 0;
        vx.getAperture(insert.intPlacedGeometry, apertureName, shape, a, b, c, d, count, xOffset, yOffset, rotation,
                       width);  // 183
        r.shape = shape;
        r.sizeA = a;
        r.sizeB = b;
        r.apertureInsertRotation = insert.sglRotation;
        r.apertureRotation = rotation;
        // For this shape `a` holds a geometry number, not a size, so the sizes set above are
        // replaced. Extents from -10 to 30 in X and from 0 to 20 in Y give 40 by 20.
        if (shape == 6) {
            // A complex aperture names the geometry whose extents give its size.
            double minX = 0, maxX = 0, minY = 0, maxY = 0;
            vx.getExtents(mdlCadImport::geometryNumber(compat::toInt32(a), "the complex aperture " + quoted(apertureName)),
                          minX, maxX, minY, maxY);  // 176
            r.sizeA = maxX - minX;
            r.sizeB = maxY - minY;
        }
    }
    return r;
}

// The table of the innermost living PadStackReadings, or null when there is none. It is not owned
// here, and it is used without a lock, so walks must keep to one thread at a time.
mdlCadImport::PadStackReadings::Table* activeReadings = nullptr;

// The reading of a pad stack, once per board walk when one runs.
PadStackReading padStackReading(int16_t padStack);

}  // namespace

// Defined in this source file because PadStackReading is known only here; the class itself holds
// just a pointer to it.
struct mdlCadImport::PadStackReadings::Table {
    std::unordered_map<int16_t, PadStackReading> readings;
};

// Starts with an empty table and remembers the one active before, so walks can nest. The objects
// must end in the reverse order of their creation, as local variables do.
mdlCadImport::PadStackReadings::PadStackReadings() : table_(std::make_unique<Table>()), previous_(activeReadings) {
    activeReadings = table_.get();
}

// Runs before table_ is destroyed, since members go after the destructor's body, so the pointer
// does not outlast the table it names.
mdlCadImport::PadStackReadings::~PadStackReadings() { activeReadings = previous_; }

// Adds the turn of the insert inside the pad stack to that of the aperture itself, without
// reducing the sum: 270 and 180 give 450. The result is 0 when no aperture on a pad layer was
// found. It reads the viewer anew even while a walk keeps a table.
double mdlCadImport::padStackTurn(int16_t padStack) {
    const PadStackReading r = readPadStack(padStack);
    return r.apertureInsertRotation + r.apertureRotation;
}

namespace {

// Returns a copy, which the caller can keep after the table is gone. Within a walk the first
// reading stands, so a change made to the pad stack in the viewer meanwhile is not seen.
PadStackReading padStackReading(int16_t padStack) {
    if (!activeReadings) return readPadStack(padStack);
    auto& readings = activeReadings->readings;
    const auto known = readings.find(padStack);
    if (known != readings.end()) return known->second;
    return readings.emplace(padStack, readPadStack(padStack)).first->second;
}

// The index of a keyword, registered with the viewer at its first use in one land pattern.
class Keyword {
public:
    // Keeps the pointer and not the text, so the keyword must outlive the object, as the literals
    // in GetLandPattern do.
    Keyword(const char* keyword, int16_t valueType) : keyword_(keyword), valueType_(valueType) {}
    int16_t index() {
        // 0 marks a keyword not registered yet, so a land pattern that needs no write-back
        // registers nothing.
        if (index_ == 0) vxeditor::instance().registerKeyword(keyword_, valueType_, 0, index_);  // 135
        return index_;
    }

private:
    const char* keyword_;
    int16_t valueType_;
    int16_t index_ = 0;
};

// A text of at most nine digits as its number, without the general parse.
bool digitsOnly(const std::string& text, int32_t& value) {
    // Nine digits cannot overflow: 999999999 is below the int32_t limit of 2147483647. A longer
    // text, a sign, a blank or a decimal symbol is refused and left to the caller's general parse.
    if (text.empty() || text.size() > 9) return false;
    int32_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Set only on success, so a refused text leaves the caller's variable as it was.
    value = v;
    return true;
}

// A pad name read as a number in the user's form, as a whole number.
bool numericName(const std::string& name, int32_t& value) {
    // Plain digits such as "12" end here. Other names go through the regional parse, and one that
    // fails it gives false, which leaves the pad to be numbered after the highest one.
    if (digitsOnly(name, value)) return true;
    double number = 0;
    if (!compat::tryParseRegionalNumber(name, number)) return false;
    value = compat::toInt32(number);
    return true;
}

// An attribute value as stored ("." as decimal symbol) read as a whole number.
int32_t wholeNumber(const std::string& text, const char* what) {
    int32_t digits = 0;
    if (digitsOnly(text, digits)) return digits;
    double value = 0;
    // Unlike a pad name, which need not be a number, an attribute value that cannot be parsed
    // stops the reading with an error that quotes it.
    if (!compat::tryParseEnglishNumber(text, value))
        throw compat::Error(compat::err::TypeMismatch, "clsProject",
                            std::string("Type mismatch: ") + what + " " + quoted(text) + " is not a number");
    return compat::toInt32(value);
}

}  // namespace

// Adds the land pattern first, then its named pads, and last numbers the pads still at 0. The
// geometry number is the key, so callers first make sure that the board does not hold it. Returns
// true on success, also when the pin inserts cannot be listed; a repeated pad name gives the
// answer of cancelLoad, and other failures an Error. What was added before a failure is not taken
// back here.
bool clsProject::GetLandPattern(clsBoard& objBoard, int16_t intGeometrynumber, const std::string& strName,
                                bool blnSMD) {
    return compat::trap("clsProject:GetLandPattern ", 71, [&] {
        vxeditor::VxControl& vx = vxeditor::instance();
        const std::string key = std::to_string(intGeometrynumber);
        const std::string landPatternItem = "board " + quoted(objBoard.strName) + ", land pattern " + quoted(strName);
        colLandPatterns& landPatterns = objectRef(objBoard.colLandPatterns(), "colLandPatterns");
        colPadStacks& padStacks = objectRef(objBoard.colPadStacks(), "colPadStacks");
        const auto landPattern = landPatterns.Add(intGeometrynumber, strName, blnSMD, key);
        colPads& pads = objectRef(landPattern->colPads(), "colPads");

        std::vector<int32_t> inserts;
        if (vx.listInsertsOfType(intGeometrynumber, mdlCADViewer::kInsertPin, inserts) < 0) return true;  // 56
        // Called for its check alone; the returned count is not used.
        mdlCadImport::loopCount(inserts.size(), "the pads of " + landPatternItem);
        pads.reserve(inserts.size());

        // Every pad starts from the same reading of its pad stack; the board
        // holds the pad stack from its first pad on.
        struct Reading {
            PadStackReading stack;
            bool held = false;
        };
        // Local to this land pattern, unlike the table of the walk, because `held` also records
        // whether the board has been given the pad stack.
        std::unordered_map<int16_t, Reading> readings;
        Keyword smdKeyword("SMD", 4), pinNumberKeyword("PINNR", 3);
        for (const int32_t position : inserts) {
            mdlCADViewer::CadInsert insert;
            mdlCADViewer::describeInsert(intGeometrynumber, position, insert);  // 59
            const std::string& padName = insert.strName;
            try {
                auto known = readings.find(insert.intPlacedGeometry);
                if (known == readings.end())
                    known = readings.emplace(insert.intPlacedGeometry, Reading{padStackReading(insert.intPlacedGeometry)})
                                .first;
                const PadStackReading& stack = known->second.stack;
                // An unnamed insert adds no pad and leaves `held` false, so a pad stack placed
                // only by unnamed inserts does not reach the board through this land pattern.
                if (padName.empty()) continue;
                std::string shape = "Rectangle";
                double sizeA = stack.sizeA, sizeB = stack.sizeB;
                // Codes 1 and 2 use size A for both sides, codes 1 and 9 are "Round", and anything
                // else, 0 included, stays "Rectangle". Code 1 with size A 60 gives a round 60 by
                // 60; code 9 with 60 and 90 gives a round 60 by 90.
                switch (stack.shape) {
                    case 1: shape = "Round"; sizeB = sizeA; break;
                    case 2: sizeB = sizeA; break;
                    case 9: shape = "Round"; break;
                    default: break;
                }
                // Saved before the possible swap below. The board's pad stack takes the sizes in
                // the stack's own frame, the pad takes them in the frame of its turn.
                const double stackA = sizeA, stackB = sizeB;
                const auto duplicate = [&] {
                    return mdlCadImport::cancelLoad("GetLandPattern",
                                                    duplicateMessage(padName, strName, strOriginalCADFormat));
                };
                // A repeated name is told before a value that is not finite; the
                // collection finds it when it takes the pad.
                if (!std::isfinite(insert.sglX) || !std::isfinite(insert.sglY) || !std::isfinite(insert.sglRotation) ||
                    !std::isfinite(sizeA) || !std::isfinite(sizeB) || !std::isfinite(stack.drill)) {
                    if (pads.Exists(padName)) return duplicate();
                    mdlCadImport::requireFinite(insert.sglX, "X");
                    mdlCadImport::requireFinite(insert.sglY, "Y");
                    mdlCadImport::requireFinite(insert.sglRotation, "rotation");
                    mdlCadImport::requireFinite(sizeA, "X size");
                    mdlCadImport::requireFinite(sizeB, "Y size");
                    mdlCadImport::requireFinite(stack.drill, "drill");
                }
                // The sizes as the pad lies in the frame of its own turn.
                if (mdlPadTurn::padTurn(shape, sizeA, sizeB, insert.sglRotation,
                                        stack.apertureInsertRotation + stack.apertureRotation)
                        .across)
                    std::swap(sizeA, sizeB);

                std::shared_ptr<clsPad> pad;
                try {
                    pad = pads.Add(padName, insert.intPlacedGeometry, insert.sglRotation, insert.sglX, insert.sglY,
                                   shape, static_cast<float>(sizeA), static_cast<float>(sizeB),
                                   static_cast<float>(stack.drill), padName);
                } catch (const compat::Error& e) {
                    // A repeated name cancels the load with its own message; any other error goes
                    // to the outer catch, which names the land pattern and the pad.
                    if (e.number == compat::err::DuplicateKey) return duplicate();
                    throw;
                }
                // The numbering loop at the end needs the position to select the pad again when it
                // writes the number back.
                pad->lngDataPosition = position;
                pad->strInsertedSurface = mdlFormatData::sideIndexToLetter(insert.intMirror);
                // A pad not inserted on "T" has its stack turned over, so the sides change places:
                // a stack with only top set gives blnTop false and blnBottom true.
                pad->blnTop = pad->strInsertedSurface == "T" ? stack.top : stack.bottom;
                pad->blnBottom = pad->strInsertedSurface == "T" ? stack.bottom : stack.top;

                colAttributes& attributes = objectRef(pad->colAttributes(), "colAttributes");
                // Attributes are read from and written to the current entity. If the pad cannot be
                // selected, the model still gets its SMD mark and its number, but nothing is read
                // from or written to the viewer for it here.
                const bool current = vx.setCurrentEntity(intGeometrynumber, position) == 0;  // 70
                bool smdFound = false;
                if (current) GetAttributes(attributes, smdFound);
                bool smdAdded = false;
                // Without a drill and without the attribute, the pad is taken as surface mounted
                // and given the attribute. A drilled pad counts as SMD only when GetAttributes
                // reports it.
                if (stack.drill == 0 && !smdFound) {
                    attributes.Add("SMD", "", "SMD");
                    if (current) vx.setAttribute(smdKeyword.index(), "", 2);  // 134
                    smdAdded = true;
                }
                pad->blnSMD = smdFound || smdAdded;

                // The attribute goes before the name: pad "5" with a "PINNR" of 7 gets number 7.
                // Only a number taken from the name is written back, in the name's own spelling. A
                // pad named "0" stays at 0 and is numbered by the last loop.
                if (attributes.Exists("PINNR")) {
                    pad->lngNumber = wholeNumber(attributes.Item("PINNR")->strValueAsStored(), "the \"PINNR\" value");
                } else if (int32_t number = 0; numericName(padName, number)) {
                    pad->lngNumber = number;
                    if (current) vx.setAttribute(pinNumberKeyword.index(), padName, 2);
                }
                // Spares later pads of the same stack the lookup by text. The Exists test is still
                // needed, because another land pattern of the board may have brought the stack
                // already.
                if (!known->second.held) {
                    const std::string stackKey = std::to_string(insert.intPlacedGeometry);
                    if (!padStacks.Exists(stackKey))
                        padStacks.Add(insert.intPlacedGeometry, stack.name, shape, static_cast<float>(stackA),
                                      static_cast<float>(stackB), static_cast<float>(stack.drill), stack.top,
                                      stack.bottom, stackKey);
                    known->second.held = true;
                }
            } catch (const compat::Error& e) {
                throw mdlCadImport::namingItem(e, landPatternItem + ", pad " + quoted(padName));
            }
        }

        // Pads without a number follow the highest one, in collection order.
        int32_t highest = 0;
        // Starting from 0 keeps negative numbers from lowering the result, so without any positive
        // number the first one given is 1. Pads numbered 1, 2 and 8 with two pads at 0 give those
        // two 9 and 10.
        for (const auto& pad : pads) highest = std::max(highest, pad->lngNumber);
        for (const auto& pad : pads) {
            if (pad->lngNumber != 0) continue;
            // Tested before the increment, which would overflow a signed integer. The catch inside
            // the pad loop does not reach here, so the error names its pad itself.
            if (highest == INT32_MAX)
                throw mdlCadImport::namingItem(
                    compat::Error(compat::err::Overflow, "clsProject", "Overflow: no pad number is left"),
                    landPatternItem + ", pad " + quoted(pad->strName));
            pad->lngNumber = ++highest;
            if (vx.setCurrentEntity(intGeometrynumber, pad->lngDataPosition) == 0)
                vx.setAttribute(pinNumberKeyword.index(), std::to_string(pad->lngNumber), 2);
        }
        return true;
    });
}

// Gathers the repeats of all land patterns at once, where GetLandPattern stops at its first.
// Returns true when there are none. One name used exactly twice gets the same message as in
// GetLandPattern; a single name used three times or more, or several names, get a list.
bool clsProject::CheckRepeatedPadNames() {
    const std::vector<RepeatedPad> repeats = repeatedPadNames();
    if (repeats.empty()) return true;
    if (repeats.size() == 1 && repeats.front().uses == 2)
        return mdlCadImport::cancelLoad("GetLandPattern",
                                        duplicateMessage(repeats.front().pad, repeats.front().landPattern,
                                                         strOriginalCADFormat));
    constexpr std::size_t kShown = 20;
    const std::string count = std::to_string(repeats.size());
    // Only chooses between the singular and the plural in the heading.
    const bool oneLandPattern = std::all_of(repeats.begin(), repeats.end(), [&](const RepeatedPad& r) {
        return r.landPattern == repeats.front().landPattern;
    });
    std::string text = repeats.size() == 1 ? std::string("A pad name is not unique to its")
                                           : count + " pad names are not unique to their";
    text += oneLandPattern ? " land pattern:\r\n" : " land patterns:\r\n";
    const std::vector<bool> shown = shownRepeats(repeats, kShown);
    for (std::size_t i = 0; i < repeats.size(); ++i)
        if (shown[i]) text += repeatLine(repeats[i]) + "\r\n";
    std::string all;
    // With 25 repeats the message holds 20 lines and says "5 more", while `all` carries all 25 to
    // cancelLoad. Up to 20 repeats leave `all` empty, as the message then lists each of them.
    if (repeats.size() > kShown) {
        text += "... and " + std::to_string(repeats.size() - kShown) + " more; all " + count + " are listed in " +
                FileUtilk7r::getErrorLogPath() + ".\r\n";
        all = "Every repeated pad name:";
        for (const RepeatedPad& r : repeats) all += "\r\n" + repeatLine(r);
    }
    return mdlCadImport::cancelLoad("GetLandPattern", text + duplicateAdvice(strOriginalCADFormat), nullptr, all);
}

// Goes through the pads of all boards and gathers those for which stackTurnOffGrid gives a turn
// other than 0. It changes no pad: the result is one log entry and one message box, or neither
// when no pad qualifies.
void clsProject::TellStackTurnedPads() {
    std::vector<std::string> lines;
    std::set<std::string> told;  // a land pattern of two boards is told once
    const mdlCadImport::PadStackReadings padStacks;  // each pad stack read once
    for (const auto& board : objectRef(colBoards_, "colBoards")) {
        for (const auto& landPattern : objectRef(board->colLandPatterns(), "colLandPatterns"))
            for (const auto& pad : objectRef(landPattern->colPads(), "colPads")) {
                // Narrowed because the readings and the viewer take geometry numbers as int16_t.
                const PadStackReading stack = padStackReading(static_cast<int16_t>(pad->intGeometrynumber));
                const int32_t turn = mdlPadTurn::stackTurnOffGrid(pad->strShape, pad->sglXSize, pad->sglYSize,
                                                                  stack.apertureInsertRotation + stack.apertureRotation);
                if (turn == 0) continue;
                std::string line = "Land pattern " + quoted(landPattern->strName) + ", pad " + quoted(pad->strName) +
                                   ": " + std::to_string(turn) + " degrees";
                // Whole lines are compared, so the same pad with a different angle on another
                // board is told again. The set takes a copy, which leaves `line` free to be moved
                // into the list.
                if (told.insert(line).second) lines.push_back(std::move(line));
            }
    }
    if (lines.empty()) return;
    const bool one = lines.size() == 1;
    const std::string heading = one ? "A pad is turned inside its pad stack by an angle off the 90-degree grid:\r\n"
                                    : std::to_string(lines.size()) +
                                          " pads are turned inside their pad stacks by an angle off the 90-degree "
                                          "grid:\r\n";
    const std::string ending = one ? "The panel program gives it at the nearest quarter turn."
                                   : "The panel program gives each of them at the nearest quarter turn.";
    constexpr std::size_t kShown = 20;
    std::string all, shown;
    // The log gets each line, the message box the first 20: with 23 pads the box ends with "3
    // more".
    for (std::size_t i = 0; i < lines.size(); ++i) {
        all += lines[i] + "\r\n";
        if (i < kShown) shown += lines[i] + "\r\n";
    }
    std::string logName = "TracewiseErr.log";
    std::string logText = "Warning in clsProject:GetLandPattern\r\n\r\n" + heading + all + ending;
    // Written before the message box opens, so the log the shortened list points to is already
    // filled when the user reads it.
    FileUtilk7r::logError(logName, logText, false, "", "0", "", false, false);
    if (lines.size() > kShown)
        shown += "... and " + std::to_string(lines.size() - kShown) + " more; all " + std::to_string(lines.size()) +
                 " are listed in " + logName + ".\r\n";
    mdlMain::showMessageBox(heading + shown + ending, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "K7R Tracewise");
}
