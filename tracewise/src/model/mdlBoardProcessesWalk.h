#pragma once
// The walk that subtype numbering and the threshold subtype maps share: every
// subtype pin of every component of a board, in order, then every inspection
// zone of every package of every inspection family, in order. Each visit gets
// the family and subtype texts as stored (for a zone, its inspection family's
// name and its own subtype). An absent collection on the way is error 91.

#include <string>

#include "model/clsBoard.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"

namespace mdlBoardProcesses {

template <class Visit>
void forEachSubtypePin(const clsBoard& board, Visit&& visit) {
    using mdlModel::objectRef;
    for (const auto& component : objectRef(board.colComponents(), "colComponents"))
        for (const auto& pin : objectRef(objectRef(component, "clsComponent").colSubtypePins(), "colSubtypePins")) {
            const clsSubtypePin& p = objectRef(pin, "clsSubtypePin");
            visit(p.strFamily, p.strSubtype);
        }
}

template <class Visit>
void forEachInspectionZone(const clsBoard& board, Visit&& visit) {
    using mdlModel::objectRef;
    for (const auto& family : objectRef(board.colInspectionFamilies(), "colInspectionFamilies")) {
        const clsInspectionFamily& f = objectRef(family, "clsInspectionFamily");
        for (const auto& package : objectRef(f.colInspectionPackages(), "colInspectionPackages"))
            for (const auto& zone :
                 objectRef(objectRef(package, "clsInspectionPackage").colInspectionZones(), "colInspectionZones"))
                visit(f.strName, objectRef(zone, "clsInspectionZone").strSubtype);
    }
}

}  // namespace mdlBoardProcesses
