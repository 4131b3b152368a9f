#include <exception>

#include "BoardCompiler.h"
#include "CompileFailure.h"

namespace boardcomp {

int32_t runBoardComp(const std::vector<std::string>& arguments, const std::string& releaseRoot, std::ostream& out,
                     std::ostream& err) {
    std::string name, ndfRoot, rtfRoot;
    bool ok = !arguments.empty() && !arguments[0].empty() && arguments[0][0] != '-';
    if (ok) name = arguments[0];
    for (size_t i = 1; ok && i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) ok = false;
        else if (arguments[i] == "-n" && ndfRoot.empty()) ndfRoot = arguments[i + 1];
        else if (arguments[i] == "-r" && rtfRoot.empty()) rtfRoot = arguments[i + 1];
        else ok = false;
    }
    if (!ok || ndfRoot.empty() || rtfRoot.empty()) {
        err << "boardcomp: arguments: usage: boardcomp <program name> -n <NDF root> -r <RTF root>\n";
        return exitArguments;
    }
    try {
        const CompileSettings settings = readCompileSettings(releaseRoot);
        const NdfProgram program = readNdfProgram(ndfRoot, name);
        const RuntimePanel panel = compileProgram(program, settings, out);
        writeRuntimePanel(panel, rtfRoot);
        return exitOk;
    } catch (const CompileFailure& f) {
        err << "boardcomp: " << f.what() << "\n";
        return f.code();
    } catch (const std::exception& e) {
        err << "boardcomp: " << name << ": " << e.what() << "\n";
        return exitInput;
    }
}

}  // namespace boardcomp
