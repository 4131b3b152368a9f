#pragma once
// The SAX content handler that reads the component backup file
// ComponentBackup.xml back into the project's boards: each "Component" element
// (reference_name, family, locked, package_name) names a component of the
// board its "board_geometry_number" attribute names (without one: the board
// given, else the current board), and the "SubtypePin" elements after it (name, number,
// family, subtype, camera_contrast, camera_integrations, abs_x_loc, abs_y_loc,
// surface, top, bottom) are its subtype pins. Element names compare exactly;
// every other attribute named must be there.
//
// The handler checks every element while the file is read and keeps what it
// read; apply() writes it into the boards once the whole file was read, so a
// file that fails half-way changes nothing. A missing attribute, a board the
// project lacks, a component that is not on its board, a SubtypePin before any Component, a pin name given
// twice for one component or a number that does not convert stops the parse:
// the error leaves startElement with "clsXMLCancelCoponents:startElement "
// before its source and "Error KEYTRACEWISE172.  " before its description.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "saxxml/ContentHandler.h"

class clsBoard;
class clsComponent;

class clsXMLCancelComponents : public saxxml::ContentHandler {
public:
    // Reads into `board`; none: the open project's current board.
    explicit clsXMLCancelComponents(std::shared_ptr<clsBoard> board = nullptr);

    void startDocument() override;
    void startElement(const std::string& namespaceUri, const std::string& localName, const std::string& qName,
                      const saxxml::Attributes& attributes) override;

    // Writes what was read into the boards: per component its family, lock and
    // package, and a new subtype-pin collection of the pins read.
    void apply() const;

    // The reference name of the last Component element read.
    const std::string& currentReferenceName() const { return currentReferenceName_; }

private:
    struct Pin {
        std::string strName;
        int32_t lngNumber = 0;
        std::string strFamily, strSubtype;
        int32_t intContrast = 0, intIntegrations = 0;
        double dblAbsXLoc = 0, dblAbsYLoc = 0;
        std::string strSurface;
        bool blnTop = false, blnBottom = false;
    };
    struct Component {
        std::shared_ptr<clsBoard> board;
        std::shared_ptr<clsComponent> component;
        std::string strReferenceName, strFamily, strPackageName;
        bool blnLocked = false;
        std::vector<Pin> pins;
        std::set<std::string> pinKeys;
    };

    clsBoard& board() const;
    void readComponent(const saxxml::Attributes& a);
    void readSubtypePin(const saxxml::Attributes& a);

    mutable std::shared_ptr<clsBoard> board_;
    std::vector<Component> components_;
    std::string currentReferenceName_;
};
