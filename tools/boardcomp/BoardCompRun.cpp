/*
 * Runs one board compile from its command-line arguments to an exit code. It parses the arguments,
 * reads the settings and the NDF program, compiles in memory and writes the runtime files last, so
 * a failure before that step leaves the RTF root untouched. Progress goes to out and failures to
 * err.
 */
#include <exception>

#include "BoardCompiler.h"
#include "CompileFailure.h"
#include "FamilyThresholds.h"

namespace boardcomp {

int32_t runBoardComp(const std::vector<std::string>& arguments, const std::string& releaseRoot, std::ostream& out,
                     std::ostream& err) {
    std::string name, ndfRoot, rtfRoot;
    // The program name must come first; a leading option is refused.
    bool ok = !arguments.empty() && !arguments[0].empty() && arguments[0][0] != '-';
    if (ok) name = arguments[0];
    // "-n" and "-r" take their value joined ("-n/roots/ndf", as Export and Compile passes it) or as the next argument.
    for (size_t i = 1; ok && i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        std::string* target = a.rfind("-n", 0) == 0 ? &ndfRoot : a.rfind("-r", 0) == 0 ? &rtfRoot : nullptr;
        std::string value = a.size() > 2 ? a.substr(2) : std::string();
        // A lone "-n" at the end finds no value and is refused below.
        if (target && a.size() == 2 && i + 1 < arguments.size()) value = arguments[++i];
        // A target that is already filled means the option was given twice.
        if (!target || !target->empty() || value.empty()) ok = false;
        else *target = value;
    }
    if (!ok || ndfRoot.empty() || rtfRoot.empty()) {
        err << "boardcomp: arguments: usage: boardcomp <program name> -n <NDF root> -r <RTF root>\n";
        return exitArguments;
    }
    try {
        const CompileSettings settings = readCompileSettings(releaseRoot);
        FamilyThresholds families(releaseRoot);
        const NdfProgram program = readNdfProgram(ndfRoot, name, &families);
        for (const std::string& line : families.unchecked()) out << "THRSHLDS.NDF: " << line << "\n";
        const RuntimePanel panel = compileProgram(program, settings, out);
        writeRuntimePanel(panel, rtfRoot);
        return exitOk;
    } catch (const CompileFailure& f) {
        err << "boardcomp: " << f.what() << "\n";
        return f.code();
    } catch (const std::exception& e) {
        // Other exceptions count as input failures and are reported with the program name.
        err << "boardcomp: " << name << ": " << e.what() << "\n";
        return exitInput;
    }
}

}  // namespace boardcomp
