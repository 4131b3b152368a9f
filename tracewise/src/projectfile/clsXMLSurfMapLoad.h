#pragma once
// The SAX content handler of the surface-map import: collects the boards of
// another project's file with their surface maps and points into a board
// collection of its own, with lengths converted from that file's unit into the
// page unit of the open CAD data, and counts the maps that have points. It never
// touches the open project.
//
// Any failure in startElement (a point without a name, a number that does not
// convert, a unit other than inches, mils or millimetres) stops the parse: the
// error leaves with "clsXMLSurfMapLoad:startElement " before its source and
// "Error KEYTRACEWISE247.  " before its description. What was collected before
// stays.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "saxxml/ContentHandler.h"

class colBoards;

class clsXMLSurfMapLoad : public saxxml::ContentHandler {
public:
    clsXMLSurfMapLoad();

    void startElement(const std::string& namespaceUri, const std::string& localName, const std::string& qName,
                      const saxxml::Attributes& attributes) override;

    // Collected maps, over all collected boards, that hold at least one point.
    int32_t intSurfMapsLoaded() const { return intSurfMapsLoaded_; }
    const std::shared_ptr<colBoards>& colBoardsWithSufMapData() const { return colBoardsWithSufMapData_; }
    // Takes another collection and counts its maps again.
    void colBoardsWithSufMapData(std::shared_ptr<colBoards> boards);

private:
    std::string_view getAttributeOrEmpty(const saxxml::Attributes& a, std::string_view name) const;
    void countSurfMaps();
    // A length of the file in the page unit of the open CAD data.
    double toPageUnits(double value) const;

    void readProject(const saxxml::Attributes& a);
    void readBoard(const saxxml::Attributes& a);
    void readSurfaceMap(const saxxml::Attributes& a);
    void readSurfaceMapPoint(const saxxml::Attributes& a);

    std::shared_ptr<colBoards> colBoardsWithSufMapData_;
    int32_t intSurfMapsLoaded_ = 0;
    int32_t intSourceUnits_ = 0;  // 0 inches, 1 mils, 2 millimetres
    std::string strCurrentBoardKey_;
    std::string strCurrentSurfaceMapName_;
};
