#pragma once
// The SAX content handler of ComponentChanges.xml, the file in which the
// outside viewing tool Lookproof records the changes a user made to an exported
// panel program: a board side shifted, components moved, components switched
// between tested and not tested. The handler only reads: it checks every
// element it knows and collects it into a change list in document order; the
// project open applies the list to the CAD data and the pending test statuses
// once the whole file has been read and checked, so a bad file changes nothing.
//
// Elements read (names compared exactly; attributes looked up by name, a
// missing one is an error): Board (name, side), Offset (xOffset, yOffset),
// Component (refDes), OriginalPlacement and RevisedPlacement (xLoc, yLoc),
// TestStatus (refDes, tested). Lengths are mils with "." as decimal symbol.
// Project, Measurement and every other element are skipped.
//
// Errors (a missing attribute, a value that is no finite number, a board name
// without "_", a second TestStatus for one board and component) stop the parse
// with a message naming the file, the element and its line. A board whose key
// (the name before its last "_", upper-cased) is "BRDMASTER" is a panel
// exported as a single test board: the parse stops as well, and
// refusedSingleBoard() is True.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "saxxml/ContentHandler.h"

struct ComponentChange {
    enum class Kind { Board, Offset, Component, OriginalPlacement, RevisedPlacement, TestStatus };
    Kind kind = Kind::Board;
    int64_t lngLine = 0;
    // Board: the name upper-cased, its key (before the last "_") and side "T",
    // "B" or "" (keep the side of the board before).
    std::string strBoardName;
    std::string strBoardKey;
    std::string strSide;
    // Offset and placements: mils.
    double dblX = 0;
    double dblY = 0;
    // Component and TestStatus: the reference designator; TestStatus: "Tested",
    // "No Test", or "" for a word other than true and false (nothing to do).
    std::string strRefDes;
    std::string strStatus;
};

class clsXMLComponentChanges : public saxxml::ContentHandler {
public:
    // `file` names the file in the error texts.
    explicit clsXMLComponentChanges(std::string file);

    void startDocument() override;
    void documentLocator(const saxxml::Locator& locator) override;
    void startElement(const std::string& namespaceUri, const std::string& localName, const std::string& qName,
                      const saxxml::Attributes& attributes) override;

    const std::vector<ComponentChange>& changes() const { return changes_; }
    bool refusedSingleBoard() const { return refusedSingleBoard_; }

private:
    [[noreturn]] void fail(const std::string& element, const std::string& what) const;
    const std::string& attribute(const saxxml::Attributes& a, const std::string& element, const char* name) const;
    double mils(const saxxml::Attributes& a, const std::string& element, const char* name) const;

    std::string file_;
    const saxxml::Locator* locator_ = nullptr;
    std::vector<ComponentChange> changes_;
    std::set<std::string> statusKeys_;
    std::string boardKey_;
    bool refusedSingleBoard_ = false;
};
