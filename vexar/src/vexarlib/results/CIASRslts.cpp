/*
 * Numbers the families, algorithms and characteristics of the family table and turns written
 * measurements into results in the shared JointResultsCollection. The constructor numbers
 * everything twice, without and with diagnostic characteristics, and stores the numbers in the
 * plug-ins' own records, where WriteMeasurement and IncAlgOcc read them. Between
 * WriteCharacteristicHeader and WriteCharacteristicEnd the open characteristic lives in the
 * calling view processor's state, not in this object.
 */
#include "vexarlib/results/CIASRslts.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <string_view>

#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/images/CIASPlrImg.h"
#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/base/ViewProcessorState.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/ReTestHandler.h"
#include "vexarlib/results/Result.h"
#include "vexarlib/records/t_AlgFamTbl.h"
#include "vexarlib/records/t_CharacTable.h"

namespace {
const char* const source = "src\\vexarlib\\CIASRslts";
constexpr uint32_t spcFlag = 0x01;
constexpr uint32_t passFailFlag = 0x02;
constexpr uint32_t diagnosticFlag = 0x10;

// Ignores case but compares the whole text: "Slice Number" matches, "Slice Numbers" does not,
// because both strings must end together.
bool isSliceNumber(const char* name) {
    static const char upper[] = "SLICE NUMBER";
    if (!name) return false;
    std::size_t i = 0;
    for (; name[i] && upper[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != upper[i]) return false;
    return name[i] == '\0' && upper[i] == '\0';
}
}  // namespace

CIASRslts::CIASRslts(EngineServices* engine, int32_t dumpFlag) : engine_(engine) {
    const t_AlgFamTbl* table = engine ? engine->getAlgFamTbl() : nullptr;
    normal_ = numberFamilies(table, false);
    diagnostic_ = numberFamilies(table, true);
    JointResultsCollection* results = JointResultsCollection::getInstance();
    results->initializeLegacyFamilyOccurenceTable(normal_.families);
    results->initializeLegacyAlgorithmOccurenceTable(normal_.algorithms);
    // Sized for the larger numbering, since results can carry either set of numbers depending on
    // the diagnostic mode.
    results->initializeLegacyCharacteristicOccurenceTable(std::max(normal_.characteristics, diagnostic_.characteristics));
    machineId_ = readMachineId();
    DumpVOZFiles(dumpFlag);
}

// Numbers start at 1 and skip empty slots. The number d runs on through a family's algorithms and
// restarts with the next family, while a and c run through the whole table. For a family whose two
// algorithms have 3 characteristics (one diagnostic) and 2, the normal pass gives d from 1 to 4
// and the diagnostic pass from 1 to 5.
CIASRslts::Numbering CIASRslts::numberFamilies(const t_AlgFamTbl* table, bool diagnostic) {
    Numbering n;
    if (!table) return n;
    int32_t f = 1, a = 1, c = 1;
    const int32_t familySlots = static_cast<int32_t>(std::min<uint32_t>(table->slotCount, 128));
    for (int32_t slot = 1; slot < familySlots; ++slot) {
        t_AlgFamHeader* h = table->families[slot];
        if (!h) continue;
        int32_t d = 1;
        bool any = false;
        const int32_t algorithmSlots = h->slotsAsRead();
        for (int32_t k = 1; k < algorithmSlots; ++k) {
            t_AlgDescriptor* desc = h->descriptors[k];
            if (!desc) continue;
            any = true;
            // Both passes write the same values here, as diagnostic characteristics affect only d
            // and c.
            desc->legacyFamily = static_cast<uint16_t>(f);
            desc->legacyAlgorithm = static_cast<uint16_t>(a);
            ++a;
            const t_CharacTable* characs = desc->characTable;
            if (!characs) continue;
            for (uint32_t i = 0; i < characs->count; ++i) {
                t_CharacRecord* r = characs->record(i);
                if (!r) continue;
                if (!diagnostic && (r->flags & diagnosticFlag)) continue;
                if (diagnostic) {
                    r->diagCharac = static_cast<uint8_t>(d);
                    r->diagFamily = static_cast<uint8_t>(f);
                    r->diagCumulative = static_cast<uint16_t>(c);
                } else {
                    r->normalCharac = static_cast<uint8_t>(d);
                    r->normalFamily = static_cast<uint8_t>(f);
                    r->normalCumulative = static_cast<uint16_t>(c);
                }
                ++d;
                ++c;
            }
        }
        // A family without a single algorithm takes no number, which keeps the family numbers free
        // of gaps.
        if (any) ++f;
    }
    // The counters hold the next free number, so one less is the count.
    n.families = f - 1;
    n.algorithms = a - 1;
    n.characteristics = c - 1;
    return n;
}

bool CIASRslts::isDiagnosticMode() const {
    const CIASCAD* cad = engine_ ? engine_->getCAD() : nullptr;
    return cad && (cad->diagMask & CIASCAD::measurementFlag) != 0;
}

ViewProcessorState* CIASRslts::callingProcessor() const {
    return engine_ ? engine_->processorState(engine_->getViewProcIdx()) : nullptr;
}

float CIASRslts::scaled(float value, uint32_t kind) {
    // Bits 8 to 11 of the kind choose the power of ten: kind 0x0203 turns 0.25 into 25. The low
    // byte does not matter here; it becomes the result's flags.
    switch ((kind >> 8) & 0xF) {
        case 1: return value * 10.0f;
        case 2: return value * 100.0f;
        case 3: return value * 1000.0f;
        default: return value;
    }
}

int32_t CIASRslts::WriteCharacteristicHeader(int32_t viewRelJoint, int32_t sortedJoint, int32_t defectDegree,
                                             const t_CharacRecord* characteristic, int32_t view) {
    ViewProcessorState* vp = callingProcessor();
    if (!vp) return -1;
    CharacteristicBlock& b = vp->characteristicBlock;
    // A characteristic still open blocks the next header until WriteCharacteristicEnd or
    // clearCharacteristicBlock resets it.
    if (b.characteristic) return -1;
    if (!characteristic) {
        engineAssertReport("pCharacteristic != NULL", source, __LINE__);
        return -1;
    }
    b = CharacteristicBlock{};
    b.characteristic = characteristic;
    const bool diagnostic = (characteristic->flags & diagnosticFlag) != 0;
    if (diagnostic && !isDiagnosticMode()) {
        engine_->CriticalError("Cannot report diagnostics in normal mode.");
        // Its normal numbers are not set: nothing of the block is stored.
        b.discard = true;
    }
    b.defectDegree = diagnostic ? 1 : defectDegree;
    b.pass = true;
    const int32_t v = view == -1 ? vp->currentView : view;
    // Bit 1 or bit 2 of the degree means a failure: 4 & 6 is 4 and fails, 1 & 6 is 0 and passes. A
    // diagnostic has degree 1 and so never fails.
    if ((characteristic->flags & passFailFlag) && (b.defectDegree & 6)) {
        b.pass = false;
        if (CIASPlrImg* plr = engine_->getPlrImg()) plr->CountDefect(viewRelJoint, view);
        if (ReTestHandler* retest = engine_->getReTestHandler()) retest->addRetestView(v);
    }
    b.sortedJointNumber = sortedJoint;
    // Stays -1 until a measurement labelled as the slice number arrives; results stored before
    // that carry -1.
    b.slice = -1;
    return 0;
}

int32_t CIASRslts::WriteMeasurement(float value) {
    ViewProcessorState* vp = callingProcessor();
    if (!vp) return 0;
    CharacteristicBlock& b = vp->characteristicBlock;
    const t_CharacRecord* c = b.characteristic;
    if (!c) {
        engineAssertReport("pCharacteristic != NULL", source, __LINE__);
        return 0;
    }
    // The declared count limits the measurements. One too many is reported and dropped, as it has
    // no description to read.
    if (b.measurementCounter < 0 || static_cast<uint32_t>(b.measurementCounter) >= c->count) {
        engineAssertReport("measurementCounter < numberOfMeasurements", source, __LINE__);
        return 0;
    }
    const t_MeasureDesc* m = c->measure(static_cast<uint32_t>(b.measurementCounter));
    const float v = scaled(value, m->kind);
    // Taken before the result is added, so the slice number's own result already carries its
    // slice.
    if (isSliceNumber(m->label)) b.slice = static_cast<int32_t>(v);
    if (!b.discard) {
        Result r((c->flags & spcFlag) ? SPC_RESULT : DEFECT_RESULT, v, b.pass);
        // The mode, not the characteristic, selects the numbers: in diagnostic mode ordinary
        // characteristics use their diagnostic numbers too.
        const bool diag = isDiagnosticMode();
        r.setLegacyCharacteristicIndex(diag ? c->diagCharac : c->normalCharac);
        r.setLegacyFamilyIndex(diag ? c->diagFamily : c->normalFamily);
        r.setLegacyCumulativeCharacteristicIndex(diag ? c->diagCumulative : c->normalCumulative);
        r.setLegacyFlags(static_cast<uint8_t>(m->kind & 0xFF));
        r.setLegacyDefectDegree(static_cast<uint8_t>(b.defectDegree));
        r.setLegacyMeasurementNumber(static_cast<uint8_t>(b.measurementCounter));
        const std::string_view label = m->label ? std::string_view(m->label) : std::string_view();
        JointResultsCollection::getInstance()->addResult(b.sortedJointNumber, b.slice, label, r);
    }
    // Counted even when the value is discarded, so that the next one meets its own description.
    ++b.measurementCounter;
    return 0;
}

int32_t CIASRslts::WriteCharacteristicEnd() {
    if (ViewProcessorState* vp = callingProcessor()) vp->characteristicBlock = CharacteristicBlock{};
    return 0;
}

void CIASRslts::IncAlgOcc(const t_AlgDescriptor* descriptor, int32_t count) {
    if (!descriptor) return;
    JointResultsCollection* results = JointResultsCollection::getInstance();
    // Relies on the numbers that the constructor stored in the descriptor.
    JointResultsCollection::addOccurence(results->getLegacyAlgorithmOccurenceTable(), results->getNumLegacyAlgorithms(),
                                         descriptor->legacyAlgorithm, count);
    JointResultsCollection::addOccurence(results->getLegacyFamilyOccurenceTable(), results->getNumLegacyFamilies(),
                                         descriptor->legacyFamily, count);
}

void CIASRslts::clearCharacteristicBlock(ViewProcessorState* processor) {
    if (processor) processor->characteristicBlock = CharacteristicBlock{};
}

extern "C" CIASRslts* DumpVOZFiles(int32_t force) {
    EngineServices* engine = engineServices();
    if (!engine) return nullptr;
    // Building a new writer numbers the whole table again before the old one is replaced. If the
    // allocation fails, replaceRslts receives null.
    return engine->replaceRslts(new (std::nothrow) CIASRslts(engine, force));
}
