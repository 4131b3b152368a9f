/*
 * Reads xout.ndf into a fresh dictionary and hands it to the project only once it is complete; the
 * short overload merely supplies the open project.
 */
#include "ndf/mdlNDFLoadXout.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "app/mdlMainEnvironment.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace mdlNDFLoad {

std::optional<compat::Error> ReadXoutNDF(const std::string& folder, clsProject& project) {
    try {
        const std::filesystem::path file = compat::resolveCaseInsensitive(folder + "xout.ndf");
        // With the error code given, a failing file check does not throw but counts as no file.
        std::error_code ec;
        if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
        const std::vector<std::string> lines = readProgramLines(file);
        auto list = std::make_shared<compat::OrderedDictionary<std::string>>();
        // Count is taken before the add, so the third line gets key "3"; equal lines cannot
        // collide, as the key is the position.
        for (const std::string& line : lines) list->Add(std::to_string(list->Count() + 1), line);
        project.dictXout(std::move(list));
        return std::nullopt;
    } catch (const compat::Error& e) {
        // A bare throw passes on the original exception, not a copy.
        if (mdlMain::g_blnDebug) throw;
        return e;
    } catch (const std::exception& e) {
        if (mdlMain::g_blnDebug) throw;
        return compat::Error(compat::err::Internal, "mdlNDFLoad:ReadXoutNDF", e.what());
    }
}

std::optional<compat::Error> ReadXoutNDF(const std::string& folder) {
    return ReadXoutNDF(folder, mdlModel::objectRef(gProject, "gProject"));
}

}  // namespace mdlNDFLoad
