/*
 * Turns the elements of a change file into a list of ComponentChange records. startElement fills
 * one record for an element it knows, taking the values through attribute and mils, and appends it
 * as its last step. A refused value ends in fail, which throws, so a half-filled record never
 * reaches the list, while the records before it stay there. The key of the latest Board is carried
 * over to the TestStatus elements after it.
 */
#include "projectfile/clsXMLComponentChanges.h"

#include <cmath>

#include "compat/Error.h"
#include "compat/Text.h"
#include "projectfile/mdlXMLValues.h"

namespace {
constexpr const char* kSource = "clsXMLComponentChanges:startElement ";
}

clsXMLComponentChanges::clsXMLComponentChanges(std::string file) : file_(std::move(file)) {}

// The locator is not reset: SAX hands it over before this call, and clearing it would cost the
// messages their line numbers.
void clsXMLComponentChanges::startDocument() {
    changes_.clear();
    statusKeys_.clear();
    boardKey_.clear();
    refusedSingleBoard_ = false;
}

void clsXMLComponentChanges::documentLocator(const saxxml::Locator& locator) { locator_ = &locator; }

void clsXMLComponentChanges::fail(const std::string& element, const std::string& what) const {
    const std::string line = locator_ ? std::to_string(locator_->line()) : std::string("?");
    throw compat::Error(compat::err::InvalidArgument, kSource,
                        file_ + ", line " + line + ", element " + element + ": " + what);
}

// An attribute that is present but empty passes. The value is not copied, so the reference is good
// only while the attributes live.
const std::string& clsXMLComponentChanges::attribute(const saxxml::Attributes& a, const std::string& element,
                                                     const char* name) const {
    const std::string* value = a.find(name);
    if (!value) fail(element, std::string("the attribute \"") + name + "\" is missing");
    return *value;
}

double clsXMLComponentChanges::mils(const saxxml::Attributes& a, const std::string& element, const char* name) const {
    const std::string& text = attribute(a, element, name);
    double v = 0;
    // The reader's own error is replaced by one from fail, which adds the file, the line and the
    // attribute's name.
    try {
        v = mdlXMLValues::readDecimal(text);
    } catch (const std::exception&) {
        fail(element, std::string("the attribute \"") + name + "\" is no number: \"" + text.substr(0, 60) + "\"");
    }
    if (!std::isfinite(v)) fail(element, std::string("the attribute \"") + name + "\" is no finite number");
    return v;
}

void clsXMLComponentChanges::startElement(const std::string&, const std::string& localName, const std::string&,
                                          const saxxml::Attributes& a) {
    using Kind = ComponentChange::Kind;
    ComponentChange c;
    c.lngLine = locator_ ? locator_->line() : 0;
    if (localName == "Board") {
        c.kind = Kind::Board;
        c.strBoardName = compat::upperCase(attribute(a, localName, "name"));
        const std::string side = compat::upperCase(attribute(a, localName, "side"));
        c.strSide = side == "TOP" ? "T" : side == "BOTTOM" ? "B" : "";
        // Only the last "_" splits the name: "Main_Rev_2" is "MAIN_REV_2" by now and gives the key
        // "MAIN_REV".
        const std::size_t last = c.strBoardName.rfind('_');
        if (last == std::string::npos) fail(localName, "the board name \"" + c.strBoardName + "\" holds no \"_\"");
        c.strBoardKey = c.strBoardName.substr(0, last);
        boardKey_ = c.strBoardKey;
        if (c.strBoardKey == "BRDMASTER") {
            // Set before fail, which throws: a caller that catches the error can still tell this
            // case from the others.
            refusedSingleBoard_ = true;
            fail(localName, "the panel was exported as a single test board");
        }
    } else if (localName == "Offset") {
        c.kind = Kind::Offset;
        c.dblX = mils(a, localName, "xOffset");
        c.dblY = mils(a, localName, "yOffset");
    } else if (localName == "Component") {
        c.kind = Kind::Component;
        c.strRefDes = attribute(a, localName, "refDes");
    } else if (localName == "OriginalPlacement" || localName == "RevisedPlacement") {
        c.kind = localName == "RevisedPlacement" ? Kind::RevisedPlacement : Kind::OriginalPlacement;
        c.dblX = mils(a, localName, "xLoc");
        c.dblY = mils(a, localName, "yLoc");
    } else if (localName == "TestStatus") {
        c.kind = Kind::TestStatus;
        c.strRefDes = attribute(a, localName, "refDes");
        const std::string tested = compat::upperCase(attribute(a, localName, "tested"));
        c.strStatus = tested == "TRUE" ? "Tested" : tested == "FALSE" ? "No Test" : "";
        if (!c.strStatus.empty()) {
            // Keys compare exactly, as the pending test statuses do.
            const std::string key = boardKey_ + "|" + c.strRefDes;
            if (!statusKeys_.insert(key).second)
                fail(localName, "a second test status for board " + boardKey_ + ", component " + c.strRefDes);
        }
    } else {
        // Leaves before the push below, so an unknown element adds no empty record.
        return;
    }
    changes_.push_back(std::move(c));
}
