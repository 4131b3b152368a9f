/*
 * Proves that a Cancel left the project alone by comparing two complete writes of its file. The
 * constructor stores the first text, and unchanged writes the second, masks the allowed parts in
 * both and compares the remaining lines. The object must therefore be made before the step under
 * test opens. When the texts differ, the lines are matched by count in both directions to build a
 * readable failure. addSecondBoardType stands apart and should run before the first write, or the
 * added board itself shows up as a difference.
 */
#include "WholeProjectFile.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "app/clsPlexora.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "projectfile/ProjectFileWriteResult.h"
#include "projectfile/mdlSaveLoad.h"

namespace steps_test {

namespace {

// The lines of the text with the allowed parts masked (the patterns see the
// whole text, so that one may span lines); lines left blank are dropped.
std::vector<std::string> maskedLines(std::string text, const std::vector<std::regex>& masks) {
    // Masks run in turn, each on the result of the one before. With the shown-form allowance,
    // current_state="MENU" becomes current_state=<allowed>, so any other form name there compares
    // equal.
    for (const std::regex& m : masks) text = std::regex_replace(text, m, m.mark_count() > 0 ? "$1<allowed>" : "");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An allowance without a group can leave an empty line where its match stood, which would
        // otherwise count as a difference.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The lines of `a` that `b` lacks (counted: a line twice in `a` and once in `b` is listed once).
std::vector<std::string> missingFrom(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::map<std::string, int> left;
    for (const std::string& line : b) ++left[line];
    std::vector<std::string> out;
    // A line that b lacks starts at a count of 0 through operator[] and is listed at once.
    for (const std::string& line : a)
        if (left[line]-- <= 0) out.push_back(line);
    return out;
}

// A long line shown around where it first differs from the other file's line
// of the same element (the first of them), so that the changed attribute shows.
std::string clipped(const std::string& line, const std::vector<std::string>& others) {
    constexpr size_t kLong = 160, kAround = 70;
    if (line.size() <= kLong) return line;
    // The element is the indentation plus the first word, so a line starting with "  <board name="
    // gives "  <board". Without a later space it is the whole line.
    const std::string element = line.substr(0, line.find(' ', line.find_first_not_of(' ')));
    size_t at = 0;
    for (const std::string& other : others)
        if (other.rfind(element, 0) == 0) {
            while (at < line.size() && at < other.size() && line[at] == other[at]) ++at;
            break;
        }
    // A difference at character 100 shows the 140 characters from 30 on, while one before 70 shows
    // the line from its start. If no other line has this element, the position stays 0.
    const size_t from = at > kAround ? at - kAround : 0;
    return element + " ..." + line.substr(from, 2 * kAround) + "...";
}

}  // namespace

std::string addSecondBoardType(clsProject& project) {
    colBoards& boards = *project.colBoards();
    int32_t largest = 0;
    for (const auto& b : boards) largest = std::max(largest, b->intGeometrynumber);
    // A text looks a board up by key, whereas the number 1 takes the first by position.
    const auto& source = project.strCurrentBoard.empty() ? boards.Item(1) : boards.Item(project.strCurrentBoard);
    auto copy = source->CopySelf();
    copy->intGeometrynumber = largest + 1;
    copy->strName = "COPY";
    const std::string key = std::to_string(copy->intGeometrynumber);
    // The key must match the geometry number: with 2 as the largest, the copy gets number 3 and
    // key "3". The current board stays the same.
    boards.setItem(key, copy);
    return key;
}

WholeProjectFile::WholeProjectFile() : before_(write()) {}

std::string WholeProjectFile::write() {
    twtest::TempDir folder;
    // Writing may change the unsaved-changes flag, so it is read first and put back even when the
    // write fails.
    const bool unsaved = g_clsPlexora && g_clsPlexora->blnSave;
    ProjectFileWriteResult result;
    const bool written = mdlSaveLoad::writeProjectFile((folder / "Project.k7r").string(), result);
    if (g_clsPlexora) g_clsPlexora->blnSave = unsaved;
    if (!written) {
        ADD_FAILURE() << "the project file could not be written: " << result.strCause;
        return {};
    }
    return twtest::readFileBytes(folder / "Project.k7r");
}

::testing::AssertionResult WholeProjectFile::unchanged(const std::vector<CancelAllowance>& allowances) const {
    std::vector<std::regex> masks;
    for (const CancelAllowance& a : allowances) {
        // An allowance without a reason fails the check before anything is written.
        if (a.reason.empty()) return ::testing::AssertionFailure() << "the allowance " << a.pattern << " gives no reason";
        masks.emplace_back(a.pattern);
    }
    const std::string after = write();
    // Without this test two failed writes would be two empty texts and pass as equal.
    if (before_.empty() || after.empty()) return ::testing::AssertionFailure() << "no project file to compare";
    const std::vector<std::string> was = maskedLines(before_, masks), is = maskedLines(after, masks);
    if (was == is) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "the project file differs after the Cancel";
    const std::vector<std::string> gone = missingFrom(was, is), come = missingFrom(is, was);
    constexpr size_t kShown = 20;
    for (size_t i = 0; i < gone.size() && i < kShown; ++i) failure << "\n  before only: " << clipped(gone[i], come);
    for (size_t i = 0; i < come.size() && i < kShown; ++i) failure << "\n  after only:  " << clipped(come[i], gone);
    // Nothing missing on either side though the lists differ means the same lines, equally often,
    // in another order. The number shown counts the masked lines, not those of the raw file.
    if (gone.empty() && come.empty()) {
        for (size_t i = 0; i < was.size() && i < is.size(); ++i)
            if (was[i] != is[i]) {
                failure << "\n  the same lines in another order, first at line " << i + 1 << ": " << was[i];
                break;
            }
    }
    return failure;
}

}  // namespace steps_test
