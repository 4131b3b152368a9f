#pragma once
// The characteristic writer of the engine, made at Init (and again by the
// description dump). It numbers the characteristics of every loaded family in
// the legacy numbering (normal mode, then diagnostic file mode), sizes the
// collection's occurrence tables and reads the machine id; then it serves the
// algorithms' result calls: a header opens a block on the calling view
// processor, each measurement becomes a Result in the joint results
// collection, the end call closes the block. IncAlgOcc counts into the
// family and algorithm occurrence tables.

#include <cstdint>
#include <string>

class EngineServices;
struct ViewProcessorState;
struct t_AlgDescriptor;
struct t_AlgFamTbl;
struct t_CharacRecord;

class CIASRslts {
public:
    // The three counts of one numbering.
    struct Numbering {
        int32_t families = 0;
        int32_t algorithms = 0;
        int32_t characteristics = 0;
    };

    CIASRslts(EngineServices* engine, int32_t dumpFlag);
    virtual ~CIASRslts() = default;

    // Bit 0 of the loaded board's diagnostic mask.
    bool isDiagnosticMode() const;
    // view -1: the calling view processor's current view. 0, or -1 when a block is open.
    int32_t WriteCharacteristicHeader(int32_t viewRelJoint, int32_t sortedJoint, int32_t defectDegree,
                                      const t_CharacRecord* characteristic, int32_t view);
    int32_t WriteMeasurement(float value);
    int32_t WriteCharacteristicEnd();
    void IncAlgOcc(const t_AlgDescriptor* descriptor, int32_t count);
    void clearCharacteristicBlock(ViewProcessorState* processor);
    // Writes the engine description files (force 1), or only where the marker
    // CURIAS.DAT is missing (force 0). 0 when it did nothing, else 1.
    int32_t DumpVOZFiles(int32_t force);
    // False when the last dump left a description file unwritten (reported as a critical error).
    bool descriptionsWritten() const { return descriptionsWritten_; }

    const std::string& machineId() const { return machineId_; }
    const Numbering& normalNumbering() const { return normal_; }
    const Numbering& diagnosticNumbering() const { return diagnostic_; }

    // Writes one numbering into the descriptors of the table's families.
    static Numbering numberFamilies(const t_AlgFamTbl* table, bool diagnostic);
    // The value of a measurement kind's scale bits (8 to 11): times 10, 100 or 1000.
    static float scaled(float value, uint32_t kind);

private:
    ViewProcessorState* callingProcessor() const;

    EngineServices* engine_;
    std::string machineId_;
    Numbering normal_, diagnostic_;
    bool descriptionsWritten_ = true;
};
