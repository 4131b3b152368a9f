// The package-name rule every name entering the project passes.
#include "steps/assignpackages/frmStepAssignPackages.h"

#include <string>

#include "app/mdlFormatDataNames.h"
#include "app/mdlRegional.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/mdlModelRefs.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

// Tests a proposed package name and words the prompt that asks for another one. checkPackageName
// returns 0 for a usable name, else the number of the first rule it breaks, and passes message on
// to the character check. packageNamePrompt takes that number with the same name and message, and
// gives an empty string for 0.
int frmStepAssignPackages::checkPackageName(const std::string& name, int16_t fileNumber,
                                            std::string& message) const {
    message.clear();
    const bool exists = objectRef(objectRef(gProject, "gProject").colPackages(), "colPackages").Exists(name);
    mdlRegional::detectRegionalSymbols();
    // The list includes the regional decimal symbol, so detectRegionalSymbols has to run before it
    // is built.
    const std::string list = std::string("@0#0.0,0:0'0`0|0;0<0>0/0\\0 0") + mdlRegional::g_strRegionalDecimal +
                             "0\"0\t";
    std::string cleaned;
    const bool valid = mdlFormatData::describeInvalidCharacters(name, list, message, 127, cleaned, "0");
    vxeditor::VxControl& vx = vxeditor::instance();
    int16_t geom = 0;
    // A non-zero result counts as the name being free; the second search passes -1 in place of the
    // file number.
    const bool freeInFile = vx.findGeometryByName(name, fileNumber, geom) != 0;
    const bool freeEverywhere = vx.findGeometryByName(name, -1, geom) != 0;
    // All checks have run by now, so this order alone decides: a name that exists and also holds a
    // bad character gives 1, not 2.
    if (exists) return 1;
    if (!valid) return 2;
    if (!freeInFile) return 3;
    if (!freeEverywhere) return 4;
    return 0;
}

std::string frmStepAssignPackages::packageNamePrompt(int test, const std::string& name, const std::string& message,
                                                     bool creation) {
    const std::string crlf = "\r\n";
    switch (test) {
        case 1: return "The package name: " + name + crlf + crlf + "Already Exists" + crlf + crlf + "Please enter another name:";
        case 2: return "The package name: " + message + crlf + crlf + "Please enter another name:";
        case 3:
        case 4:
            if (creation)
                return "The package name: " + name + "\n" +
                       "is already being used (probably by a land pattern or another package)." + crlf + crlf +
                       "Please enter another package name.";
            return "The package name: " + name + "\n" + "Is already being used by a Land Pattern." + crlf + crlf +
                   "Please enter another name:";
        default: return {};
    }
}
