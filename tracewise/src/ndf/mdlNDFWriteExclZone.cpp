#include <span>
#include <string>
#include <vector>

#include "app/mdlXMLText.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/colComponents.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/mdlModelRefs.h"
#include "ndf/clsSplitPackageInfo.h"
#include "ndf/clsSplitRefName.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

// "@" component " " zone, then " " and each excluded pin, for the zones of the
// side: the component and its pins named as componen.ndf and pins.ndf name them,
// one record for each portion of a split component that holds excluded pins.
std::vector<std::string> exclusionRecords(const clsBoard& board, bool sideA) {
    std::vector<std::string> records;
    const BoardSideIndex& index = sideIndex();
    const colComponents& components = objectRef(board.colComponents(), "colComponents");
    for (const auto& z : objectRef(board.colExclusionZones(), "colExclusionZones")) {
        const clsExclusionZone& zone = objectRef(z, "clsExclusionZone");
        if (zone.strSurface != (sideA ? "T" : "B")) continue;
        const std::shared_ptr<clsComponent> component =
            components.Exists(zone.strReferenceName) ? components.Item(zone.strReferenceName) : nullptr;
        const std::span<const PortionMatch> matches =
            component ? index.matches(*component) : std::span<const PortionMatch>();
        // Per portion the pins it holds; a pin no portion holds goes with the first.
        std::vector<std::string> lines;
        for (const PortionMatch& m : matches) lines.push_back("@" + portionName(m) + " " + zone.strZone);
        if (lines.empty()) lines.push_back("@" + zone.strReferenceName + " " + zone.strZone);
        std::vector<size_t> pins(lines.size(), 0);
        for (const auto& pin : objectRef(zone.colExclusionPins(), "colExclusionPins")) {
            const std::string& name = objectRef(pin, "clsExlusionPin").strPin;
            size_t k = 0;
            while (k < matches.size() && !portionHoldsPin(matches[k], name)) ++k;
            if (k == matches.size()) k = 0;
            ++pins[k];
            lines[k].append(" ").append(ndfPinName(name));
        }
        bool any = false;
        for (size_t k = 0; k < lines.size(); ++k)
            if (pins[k] > 0) {
                records.push_back(std::move(lines[k]));
                any = true;
            }
        if (!any) records.push_back(std::move(lines[0]));  // a zone without pins
    }
    return records;
}

// The attribute value between double quotes, escaped for XML (a clean name stays as it is).
std::string attribute(const std::string& value) { return "\"" + mdlXMLText::escapeText(value) + "\""; }

void mappingLines(compat::AtomicFileWriter& out, const clsBoard& board, bool sideA) {
    for (const char* line : {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>",
                             "<!--  ###############################################  -->",
                             "<!--  # FileName: splitComponentMappings.xml -->",
                             "<!--  # This file is machine generated. Do NOT edit.  -->",
                             "<!--  # Your changes will be overwritten.  -->",
                             "<!--  ###############################################  -->", "<SplitComponentMappings>"})
        out.writeLine(line);
    const BoardSideIndex& index = sideIndex();
    for (const auto& c : objectRef(board.colComponents(), "colComponents")) {
        const clsComponent& component = objectRef(c, "clsComponent");
        forComponent(component, [&] {
            bool opened = false;
            for (const PortionMatch& m : index.matches(component)) {
                if (!m.portion.divided || m.portion.info.blnOriginalPackage) continue;
                if (!portionOnSide(index, component, m, sideA)) continue;
                if (!opened) {
                    out.writeLine("\t<Component refDes=" + attribute(m.ref->strValidName) + ">");
                    opened = true;
                }
                out.writeLine("\t\t<SplitPortion refDes=" + attribute(portionName(m)) + "/>");
            }
            if (opened) out.writeLine("\t</Component>");
        });
    }
    out.writeLine("</SplitComponentMappings>");
}

}  // namespace

void writeExclZoneNdf(const std::filesystem::path& folder, bool sideA) {
    const clsBoard& board = objectRef(exportState().g_clsExportBoard, "g_clsExportBoard");
    const std::vector<std::string> records = exclusionRecords(board, sideA);
    if (records.empty()) return;
    writeSideNdf(folder, {"exclzone.ndf", "exclzoneNdf.header"}, [&](NdfOutputFile& file) {
        for (const std::string& line : records) mdlCheckSum::printLine(file, line);
    });
}

void writeSplitComponentMappings(const std::filesystem::path& folder, bool sideA) {
    const clsBoard& board = objectRef(exportState().g_clsExportBoard, "g_clsExportBoard");
    compat::writeTextFileAtomic(folder / "splitComponentMappings.xml",
                                [&](compat::AtomicFileWriter& out) { mappingLines(out, board, sideA); });
}

}  // namespace mdlNDFWrite
