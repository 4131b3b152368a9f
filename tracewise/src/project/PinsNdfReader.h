#pragma once
// pins.ndf of one board side: the pin name of every pin number of each
// component. The component's subtype pins, its package's pins and its land
// pattern's pads (with their inserts in the viewer) take the names and numbers
// the file gives.
//
// A record or line that fails a check is logged ("Assert failure in " and the
// check, file and line) and skipped; the reader goes on with the next line and
// shows one warning per file with the count and the first failure.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "compat/KeyedHash.h"

class NdfFeedback;
class NdfPinRenames;
class clsBoard;
class clsComponent;
class clsLandPattern;
class clsPackage;

class PinsNdfReader {
public:
    // Each subtype pin the file renames goes into `renames` when given.
    explicit PinsNdfReader(NdfFeedback& feedback, NdfPinRenames* renames = nullptr)
        : feedback_(feedback), renames_(renames) {}

    // Reads `sideFolder`'s pins.ndf into the board the load cached under the side name.
    void parseFile(const std::string& panelName, const std::string& sideName, const std::string& sideFolder);

private:
    void parseDataLine(const std::string& line);
    void populateClassesWithData();

    NdfFeedback& feedback_;
    NdfPinRenames* renames_;
    std::string strPanelName_;
    std::string strSideName_;
    std::string strPath_;
    std::string strReferenceDesignator_;
    int16_t intPinNumber_ = 0;
    std::string strPinName_;

    // Looked up once per file (the board, its land patterns by upper-cased
    // name) and once per run of records of one component.
    std::shared_ptr<clsBoard> board_;
    std::unordered_map<std::string, std::shared_ptr<clsLandPattern>, compat::KeyedHash, std::equal_to<>> landPatterns_;
    std::string currentReference_;
    std::shared_ptr<clsComponent> component_;
    std::shared_ptr<clsPackage> package_;
    std::shared_ptr<clsLandPattern> landPattern_;
    // The positions found last in its subtype pins, package pins and pads (records come in their order).
    int32_t subtypePinsPosition_ = 0;
    int32_t pinsPosition_ = 0;
    int32_t padsPosition_ = 0;
};
