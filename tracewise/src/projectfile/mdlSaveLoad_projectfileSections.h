#pragma once
// The section writers of the project file, called by mdlSaveLoad::writeProjectFile
// in the file's order. Each writes its lines with their fixed leading blanks and
// line ends; an absent collection is error 91.

#include <cstdint>

class XmlLineWriter;
class clsProject;
class colAlignmentGroups;
class clsBoard;

namespace vxeditor {
class VxControl;
}

namespace mdlSaveLoad::projectfile {

void writeProjectElement(XmlLineWriter& w, const clsProject& p, int16_t pageUnit);
// Components, land patterns, exclusion zones, board thickness, alignment
// groups, surface maps and inspection families of every board; the viewer is
// told each component's test status.
void writeBoards(XmlLineWriter& w, const clsProject& p, vxeditor::VxControl& viewer);
// The AlignmentGroups block of a board or a panel.
void writeAlignmentGroups(XmlLineWriter& w, const colAlignmentGroups& groups);
// The setup sections of one board.
void writeBoardThickness(XmlLineWriter& w, const clsBoard& b);
void writeSurfaceMaps(XmlLineWriter& w, const clsBoard& b);
void writeInspectionFamilies(XmlLineWriter& w, const clsBoard& b);
void writePanels(XmlLineWriter& w, const clsProject& p);
void writeProcesses(XmlLineWriter& w, const clsProject& p);
void writePackages(XmlLineWriter& w, const clsProject& p);
void writeSubtypesAndThresholds(XmlLineWriter& w, const clsProject& p);
void writeSolderThicknessTables(XmlLineWriter& w, const clsProject& p);
void writeFOVRules(XmlLineWriter& w, const clsProject& p);

}  // namespace mdlSaveLoad::projectfile
