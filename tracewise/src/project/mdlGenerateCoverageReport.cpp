/*
 * Coverage figures are gathered from the open project and then laid out as a boxed text report, 78
 * columns wide. The two steps share only arrBoardCoverage: collectCoverageStatistics rebuilds it,
 * and writeCoverageReport prints whatever it holds, so the collection has to run first. While
 * components are being counted, the "tested" fields hold the numbers of what is not tested, and a
 * final subtraction per board turns them round. ReportLines places the texts by column, and the
 * small line functions build the box from it.
 */
#include "project/mdlGenerateCoverageReport.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "app/mdlRegional.h"
#include "app/mdlTestStatusVocabulary.h"
#include "compat/DateTime.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"

namespace mdlGenerateCoverageReport {

// Shared state: it stays as it is until the next collectCoverageStatistics, even if the project
// changes in between.
std::vector<typBoardCoverage> arrBoardCoverage;

namespace {

using mdlModel::objectRef;

enum class Side { Top, Bottom, None };

bool familyIs(std::string_view family, std::string_view word) { return compat::equalsIgnoreCase(family, word); }

bool notLoaded(const clsComponent& component) {
    const auto& attributes = component.colAttributes();
    const std::string keyword(mdlTestStatus::kAttributeKeyword);
    // A component without the attribute collection, or without this attribute, counts as loaded;
    // the tests come first so that Item is asked only for a key that exists.
    if (!attributes || !attributes->Exists(keyword)) return false;
    return compat::equalsIgnoreCase(attributes->Item(keyword)->strValueAsStored(), "No Load");
}

void countComponent(const clsComponent& component, typBoardCoverage& r) {
    // Only the first letter decides, in either case. Any other text, and an empty one, puts the
    // component on the bottom side.
    const bool top = !component.strSurface.empty() && (component.strSurface[0] == 'T' || component.strSurface[0] == 't');
    const Side side = top ? Side::Top : Side::Bottom;
    const colSubtypePins& pins = objectRef(component.colSubtypePins(), "colSubtypePins");
    int32_t noTest = 0;
    for (const auto& p : pins) {
        const clsSubtypePin& pin = objectRef(p, "clsSubtypePin");
        // A pin present on both sides counts once, on the side of its component. A pin with
        // neither flag gets None and enters no side's pin count, though it still counts towards
        // noTest.
        const Side pinSide = pin.blnTop && pin.blnBottom ? side
                             : pin.blnTop                ? Side::Top
                             : pin.blnBottom             ? Side::Bottom
                                                         : Side::None;
        if (familyIs(pin.strFamily, "No Test")) {
            ++noTest;
            // Tested pins are worked out at the end: pins less no-test pins.
            if (pinSide == Side::Top) ++r.lngTopPinsTested;
            if (pinSide == Side::Bottom) ++r.lngBottomPinsTested;
        }
        // "No Load" pins stay out of the pin total. "No Test" pins are in the total as well as in
        // the untested count, so the later subtraction works: 10 pins of which 3 are "No Test"
        // leave 7 tested.
        if (!familyIs(pin.strFamily, "No Load")) {
            if (pinSide == Side::Top) ++r.lngTopPins;
            if (pinSide == Side::Bottom) ++r.lngBottomPins;
        }
    }
    // A component that is not loaded is listed by name and left out of the component count.
    if (notLoaded(component))
        (top ? r.astrTopCompsNotLoaded : r.astrBottomCompsNotLoaded).push_back(component.strReferenceName);
    else
        ++(top ? r.lngTopComps : r.lngBottomComps);
    // True when all pins are "No Test", and also for a component without pins, since 0 equals 0.
    // The component is then listed by its name alone, without its pins.
    if (noTest == pins.Count()) {
        (top ? r.astrTopCompsNotTested : r.astrBottomCompsNotTested).push_back(component.strReferenceName);
        ++(top ? r.lngTopCompsTested : r.lngBottomCompsTested);
    } else if (noTest > 0) {
        // Only a partly tested component gets its pins listed one by one; it still counts as
        // tested itself.
        for (const auto& p : pins)
            if (familyIs(p->strFamily, "No Test"))
                (top ? r.astrTopPinsNotTested : r.astrBottomPinsNotTested)
                    .push_back(component.strReferenceName + " " + p->strName);
    }
}

// ---- the report text

// Characters, not bytes: the file holds one byte per character.
int32_t utf8Length(std::string_view s) {
    int32_t n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so "é", two bytes
    // long, counts as 1. With byte counts the right border would shift on lines with such
    // characters.
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// One line of the report built from texts and column stops (columns from 1).
class ReportLines {
public:
    explicit ReportLines(compat::AtomicFileWriter& out) : out_(out) {}

    ReportLines& text(std::string_view s) {
        line_.append(s);
        return *this;
    }
    // The next character falls into column n; a line already past it ends, and
    // the new line starts with n - 1 blanks.
    ReportLines& stop(int32_t n) {
        // A stop worked out from a text longer than the box can fall below 1; without this limit n
        // - 1 would turn negative and become a huge size_t.
        if (n < 1) n = 1;
        // The column the next character would take. After "|" it is 2, so stop(8) adds 6 blanks. A
        // line of 50 characters has 51 here, so stop(46) writes that line out and starts a new one
        // with 45 blanks.
        const int32_t next = utf8Length(line_) + 1;
        if (next > n) {
            end();
            line_.assign(static_cast<size_t>(n - 1), ' ');
        } else {
            line_.append(static_cast<size_t>(n - next), ' ');
        }
        return *this;
    }
    // A line reaches the file only through here, whether called directly or by stop; text left
    // without an end() is not written.
    void end() {
        out_.writeLine(line_);
        line_.clear();
    }

private:
    // Borrowed, not owned: the writer must outlive this object.
    compat::AtomicFileWriter& out_;
    std::string line_;
};

std::string count(int32_t n) { return std::to_string(n); }

std::string coverage(int32_t tested, int32_t total) {
    // Avoids dividing by zero for a side without components or pins.
    if (total == 0) return "0%";
    // The 100.0 makes the division a floating-point one: 3 of 8 gives 37.5, where integers would
    // give 37.
    return mdlRegional::getEnglishNumberString(compat::roundDecimals(100.0 * tested / total, 1)) + "%";
}

void ruleLine(ReportLines& l) { l.text("|").text(std::string(76, '-')).text("|").end(); }
void blankBoxLine(ReportLines& l) { l.text("|").stop(78).text("|").end(); }
void headingLine(ReportLines& l, std::string_view left, std::string_view right) {
    l.text("|").stop(8).text(left).stop(46).text(right).stop(78).text("|").end();
}
void figuresLine(ReportLines& l, std::string_view label, const std::string& comps, const std::string& pins) {
    // Component figures stand at column 23 and pin figures at column 61, with the same label
    // before each.
    l.text("|").stop(8).text(label).stop(23).text(comps).stop(46).text(label).stop(61).text(pins).stop(78).text("|").end();
}
void sectionLine(ReportLines& l, int32_t dashes, std::string_view title) {
    // The dashes on both sides and the title must add up to 76 between the bars: 26 + 24 + 26 for
    // the component sections, 29 + 18 + 29 for the pin section. A changed title needs a new number
    // of dashes.
    l.text("|").text(std::string(static_cast<size_t>(dashes), '-')).text(title).text(std::string(static_cast<size_t>(dashes), '-')).text("|").end();
}
void listRows(ReportLines& l, const std::vector<std::string>& top, const std::vector<std::string>& bottom) {
    headingLine(l, "Top", "Bottom");
    // At least one row is written, so two empty lists still show an empty line in the box. The
    // shorter list is filled up with empty texts. A left entry may have 38 characters, columns 8
    // to 45, before stop(46) breaks the line.
    const size_t rows = std::max<size_t>(1, std::max(top.size(), bottom.size()));
    for (size_t k = 0; k < rows; ++k) {
        l.text("|").stop(8).text(k < top.size() ? top[k] : std::string());
        l.stop(46).text(k < bottom.size() ? bottom[k] : std::string()).stop(78).text("|").end();
    }
}

void boardBlock(ReportLines& l, const typBoardCoverage& r) {
    l.text(std::string(78, '-')).end();
    const std::string title = "Statistics for: " + r.strBoardName;
    // Centres the title in the box: with 20 characters it starts at column 28, (76 - 20) / 2.
    l.text("|").stop(compat::toInt32((76.0 - utf8Length(title)) / 2)).text(title).stop(78).text("|").end();
    ruleLine(l);
    ruleLine(l);
    headingLine(l, "Component Count", "Pin Count");
    figuresLine(l, "Top:", count(r.lngTopComps), count(r.lngTopPins));
    figuresLine(l, "Bottom:", count(r.lngBottomComps), count(r.lngBottomPins));
    figuresLine(l, "Total:", count(r.lngTopComps + r.lngBottomComps), count(r.lngTopPins + r.lngBottomPins));
    blankBoxLine(l);
    headingLine(l, "Component Tested", "Pins Tested");
    figuresLine(l, "Top:", count(r.lngTopCompsTested), count(r.lngTopPinsTested));
    figuresLine(l, "Bottom:", count(r.lngBottomCompsTested), count(r.lngBottomPinsTested));
    figuresLine(l, "Total:", count(r.lngTopCompsTested + r.lngBottomCompsTested),
                count(r.lngTopPinsTested + r.lngBottomPinsTested));
    blankBoxLine(l);
    headingLine(l, "Component Coverage", "Pins Coverage");
    figuresLine(l, "Top:", coverage(r.lngTopCompsTested, r.lngTopComps), coverage(r.lngTopPinsTested, r.lngTopPins));
    figuresLine(l, "Bottom:", coverage(r.lngBottomCompsTested, r.lngBottomComps),
                coverage(r.lngBottomPinsTested, r.lngBottomPins));
    figuresLine(l, "Total:", coverage(r.lngTopCompsTested + r.lngBottomCompsTested, r.lngTopComps + r.lngBottomComps),
                coverage(r.lngTopPinsTested + r.lngBottomPinsTested, r.lngTopPins + r.lngBottomPins));
    blankBoxLine(l);
    sectionLine(l, 26, " Components Not Tested -");
    listRows(l, r.astrTopCompsNotTested, r.astrBottomCompsNotTested);
    blankBoxLine(l);
    sectionLine(l, 29, " Pins Not Tested -");
    listRows(l, r.astrTopPinsNotTested, r.astrBottomPinsNotTested);
    blankBoxLine(l);
    sectionLine(l, 26, " Components Not Loaded -");
    listRows(l, r.astrTopCompsNotLoaded, r.astrBottomCompsNotLoaded);
    l.text(std::string(78, '-')).end();
    l.end();
    l.end();
}

}  // namespace

void collectCoverageStatistics() {
    // Cleared before the project is tested, so that no figures of an earlier project remain when
    // none is open.
    arrBoardCoverage.clear();
    if (!gProject) return;
    const clsProject& project = *gProject;
    const colPackages& packages = objectRef(project.colPackages(), "colPackages");
    for (const auto& b : objectRef(project.colBoards(), "colBoards")) {
        const clsBoard& board = objectRef(b, "clsBoard");
        typBoardCoverage r;
        r.strBoardName = board.strName;
        for (const auto& c : objectRef(board.colComponents(), "colComponents")) {
            const clsComponent& component = objectRef(c, "clsComponent");
            if (component.strPackageName.empty() || !packages.Exists(component.strPackageName)) continue;
            countComponent(component, r);
        }
        // Until here the "tested" fields counted what is not tested.
        r.lngTopCompsTested = r.lngTopComps - r.lngTopCompsTested;
        // Each subtraction needs the final total of its side, so these lines must stay after the
        // component loop.
        r.lngBottomCompsTested = r.lngBottomComps - r.lngBottomCompsTested;
        r.lngTopPinsTested = r.lngTopPins - r.lngTopPinsTested;
        r.lngBottomPinsTested = r.lngBottomPins - r.lngBottomPinsTested;
        arrBoardCoverage.push_back(std::move(r));
    }
}

bool writeCoverageReport(const std::string& path) {
    try {
        compat::writeTextFileAtomic(path, [](compat::AtomicFileWriter& out) {
            ReportLines l(out);
            const compat::DateTime now = compat::DateTime::now();
            l.stop(29).text("K7R Coverage Report").end();
            // The date and the time each get a line of their own, centred: a text of 10 characters
            // starts at column 34.
            for (const std::string& s : {compat::regionalDateText(now), compat::regionalTimeText(now)})
                l.stop((78 - utf8Length(s)) / 2).text(s).end();
            l.end();
            l.end();
            for (const typBoardCoverage& r : arrBoardCoverage) boardBlock(l, r);
        });
        return true;
    } catch (const std::exception&) {
        // The cause is dropped; the caller learns only that the report was not written.
        return false;
    }
}

int32_t largerOf(const int32_t& a, const int32_t& b) { return b < a ? a : b; }

}  // namespace mdlGenerateCoverageReport
