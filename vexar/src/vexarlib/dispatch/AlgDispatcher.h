#pragma once
// The algorithm message dispatcher: the one entry (ProcessADMsg) through which
// the engine, the board data and the view processors talk to the loaded
// algorithm families. It loads the family plug-ins "<release root>/bin/
// <default family name>.so", sets up and frees their threshold and learned
// tables, broadcasts run events, sets thresholds and diagnostic bits and runs
// a view through the joint loop on the calling processor.

#include <cstdint>

#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/records/t_AlgFamTbl.h"
#include "vexarlib/records/t_LocationRecord.h"

int32_t ProcessADMsg(int32_t message, void* record);
t_AlgFamTbl* GetAlgFamTblPtr();

namespace algdisp {

struct LoadRecord {
    static constexpr int32_t notLoaded = 0;
    static constexpr int32_t failed = 1;
    static constexpr int32_t loaded = 2;
    int32_t family = 0;
    int32_t version = 0;
    int32_t state = notLoaded;
    void* handle = nullptr;
};

// The loaded family of a number (null outside 0 to 127 or when not loaded).
t_AlgFamHeader* family(int32_t number);
// The descriptor of an algorithm of a loaded family, or null.
t_AlgDescriptor* descriptor(int32_t family, int32_t algorithm);
// A header's slot count as read: at most 128.
int32_t slotCount(const t_AlgFamHeader* header);
LoadRecord loadRecord(int32_t family);

// Loads every family not yet tried; `anyTried` tells whether a plug-in was tried.
void LoadAlgFamilyDlls(bool& anyTried);
void LoadOverriddenAlgFamilies();
void broadcast(uint32_t message);

// The joint loop.
JointContext* jointContext(int32_t processor);
// Runs a view on the calling processor; -1 when an image was lost and the view skipped.
int32_t InspectView(int32_t view);
void SendAlgDiagBanner(JointContext* context);
// 1 when board rotation compensation is on.
int32_t ReadBoardRotationCompensationCfg();
// The geometry of a subview's joints for an image of width x height with the
// given offsets (nm) and compensation angle (degrees); where given, each
// joint's CAD pad centre to a fraction of a pixel into padCentres.
void BuildSubviewGeometry(JointContext& context, const SubviewRecord& subview, t_LocationRecord* geometry,
                          int32_t width, int32_t height, int32_t xOffsetNm, int32_t yOffsetNm, double compensation,
                          PadCentre* padCentres = nullptr);
// The compensation angle of the current inspection: camera - (rail + panel alignment)
// when compensation is on, else 0.
double compensationAngle();

// The inspection selection fetched at message 8.
struct Selection {
    int32_t kind = 0;
    int32_t selectorA = -1;
    int32_t selectorB = -1;
    uint32_t flags = 0;
};
Selection selection();
// Whether the kind's rule selects the subview.
bool subviewSelected(const Selection& s, const SubviewRecord& subview);

}  // namespace algdisp
