// Loading a board's runtime files into the board data, in the order the
// engine needs them, and the size and link checks of the tables. The tables
// are read into memory, not mapped: a file another program cuts or rewrites
// while the board is loaded cannot reach the running inspection.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "vexarlib/alginterface/DispatcherEntries.h"
#include "vexarlib/board/NeighborManager.h"
#include "compat/Text.h"
#include "runtimefiles/AlgoListEntry.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/SliceAlgRecord.h"
#include "runtimefiles/SliceZsEntry.h"
#include "runtimefiles/SubviewRecord.h"
#include "runtimefiles/ViewDzEntry.h"
#include "runtimefiles/ViewListRecord.h"
#include "sysframe/CxGlbMem.h"
#include "sysframe/CxObj.h"
#include "utilkit/FileException.h"
#include "vexarlib/board/BoardFileAccess.h"
#include "vexarlib/board/ByteReader.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/board/ReportCadFileReader.h"

namespace {

using boardfileaccess::printed;

// Each pair holds a format for the log, which takes the path, and the short text that is thrown.
// The "Unable to" pairs tell of a file that cannot be read, the "Error in" pairs of contents that
// cannot be used.
constexpr const char* viewFailure = "Unable to open view file : %s\n";
constexpr const char* viewThrown = "Unable to Open View File";
constexpr const char* subviewFailure = "Unable to open SubView file : %s\n";
constexpr const char* subviewThrown = "Unable to Open SubView File";
constexpr const char* jointFailure = "Unable to open Joint file : %s\n";
constexpr const char* jointThrown = "Unable to Open Joint File";
constexpr const char* sliceHeightFailure = "Unable to open SliceHeights file : %s\n";
constexpr const char* sliceHeightThrown = "Unable to Open SliceHeights File";
constexpr const char* sliceAlgFailure = "Unable to open SliceAlgs file : %s\n";
constexpr const char* sliceAlgThrown = "Unable to Open SliceAlgs File";
constexpr const char* algorithmFailure = "Unable to open Algorithm file : %s\n";
constexpr const char* algorithmThrown = "Unable to Open Algorithm File";
constexpr const char* boardFailure = "Unable to read board file : %s\n";
constexpr const char* boardThrown = "Unable to Read Board File";
// A field whose value the engine cannot use.
constexpr const char* boardError = "Error in board file : %s\n";
constexpr const char* boardErrorThrown = "Error in Board File";
constexpr const char* viewError = "Error in view file : %s\n";
constexpr const char* viewErrorThrown = "Error in View File";
constexpr const char* subviewError = "Error in SubView file : %s\n";
constexpr const char* subviewErrorThrown = "Error in SubView File";
constexpr const char* jointError = "Error in Joint file : %s\n";
constexpr const char* jointErrorThrown = "Error in Joint File";
constexpr const char* sliceHeightError = "Error in SliceHeights file : %s\n";
constexpr const char* sliceHeightErrorThrown = "Error in SliceHeights File";
constexpr const char* sliceAlgError = "Error in SliceAlgs file : %s\n";
constexpr const char* sliceAlgErrorThrown = "Error in SliceAlgs File";
constexpr const char* algorithmError = "Error in Algorithm file : %s\n";
constexpr const char* algorithmErrorThrown = "Error in Algorithm File";
constexpr const char* algCfgFailure = "Unable to open AlgCfg file : %s\n";
constexpr const char* algCfgThrown = "Unable to Open AlgCfg File";
constexpr const char* algCfgError = "Error in AlgCfg file : %s\n";
constexpr const char* algCfgErrorThrown = "Error in AlgCfg File";

// A board record name: the text up to the first NUL within its 80 bytes.
std::string recordName(const char (&field)[80]) {
    return textUpToNul(reinterpret_cast<const uint8_t*>(field), sizeof field);
}

// "1 view", "3 views".
std::string counted(int64_t n, const char* one, const char* many) {
    return printed("%lld %s", static_cast<long long>(n), n == 1 ? one : many);
}

// What is wrong with a table of `size` bytes where `source` ("Board 2 of ... gives",
// "The 3 views of ... give") gives `count` records of `recordSize` bytes, or "".
std::string sizeProblem(const std::string& source, int64_t count, const char* record, const char* records,
                        int64_t recordSize, std::size_t size) {
    const auto bytes = static_cast<int64_t>(size);
    // Only an exact match passes, and a negative count never does. The product is formed in 64
    // bits, so a 32-bit count cannot wrap it.
    if (count >= 0 && count * recordSize == bytes) return {};
    // For 3 views of 64 bytes and a file of 200 bytes the text reads "3 views (192 bytes); the
    // file holds 200 bytes (3 views and 8 bytes)". The expected byte total is left out when the
    // count is negative.
    const int64_t rest = bytes % recordSize;
    const std::string given = count >= 0 ? " (" + counted(count * recordSize, "byte", "bytes") + ")" : "";
    return printed("%s %s%s; the file holds %s (%s%s).\n", source.c_str(), counted(count, record, records).c_str(),
                   given.c_str(), counted(bytes, "byte", "bytes").c_str(),
                   counted(bytes / recordSize, record, records).c_str(),
                   rest ? (" and " + counted(rest, "byte", "bytes")).c_str() : "");
}

}  // namespace

// The order of the steps carries the load. The panel and board records come first, since the board
// record gives the counts; the view list is checked before a file is sized by it; the linked
// tables are in memory before checkTables follows their indexes; the solder set-up precedes the
// check of the views against it; and the configuration is copied before the dispatcher gets a
// record over it.
int32_t CIASCAD::loadBoard(const LOAD_BRDCAD_INFO& given) {
    // Work on a copy: the caller's request stays as given.
    const LOAD_BRDCAD_INFO request = given;
    // Overlong names are refused here, before the fields are read as text below.
    checkRequest(request);
    panelName = request.panelName;
    boardName = request.boardName;
    boardNumber = request.boardNumber;
    setCadContext(request.cadFlags, request.panelName, request.cadMajor, request.cadMinor);
    // -1 is the number of an object without a board; it ends the load before the steps that read
    // the runtime files.
    if (boardNumber == -1) throw std::runtime_error("CAD_NOT_READY");

    // Has to come before prepareViewDz, which may create or fill a file in these folders.
    refuseLinkedFolders();
    readPanelRecord();
    readBoardRecord();
    // May change boardName, and with it the folder boardFile builds its paths from, so it runs
    // before the first board table is read.
    checkBoardName(request);
    readTable(boardFile("VIEWLIST.RTF"), viewFailure, viewThrown, viewList_);
    checkViewList();
    prepareViewDz();
    readLinkedTables();
    mapFamilyVersions();
    checkTables();
    loadSolderThicknessTables();
    checkViewSolderIndexes();
    copyConfiguration();
    startBoardType();

    t_AlgCfgRecord configuration = configurationRecord();
    dispatcher::message(2, &configuration);
    // The flags start from nothing and are gathered by the threshold step. The learned-data steps
    // below test them, so they cannot be moved up.
    dataFlags = 0;
    readThresholdFile(dataFlags);
    readDiagBitFiles();
    // The answer is the record size the algorithms want for learned joint data; 0 or less means
    // that none is used.
    const int32_t learnedSize = dispatcher::message(7, &configuration);
    dispatcher::message(30, &configuration);
    prepareLearnedJointData(learnedSize);
    readLearnedSubtypeData();

    loadNeighbors();
    readReportCad();
    // Set last, so an exception in a step above leaves the object marked as not loaded.
    loaded = true;
    return 0;
}

// Runs the part of loadBoard that needs neither a request nor the dispatcher. View Z offsets,
// family versions, the solder set-up and the configuration are left out, so the views' FOV and
// solder indexes are not checked here, and `loaded` stays as it was.
void CIASCAD::readBoardFiles(const std::string& boardFolder, int32_t number) {
    // One folder however it is spelled: the panel folder is the parent of the folder itself, never of a "."
    // or of a current folder left unspelled.
    namespace fs = std::filesystem;
    // A non-empty filesFolder_ is also the switch that makes panelFile and boardFile use this
    // folder and the record files open for reading alone, so it is set before the first read. A
    // folder given as "/p/b/." becomes "/p/b/", and the loop below cuts it to "/p/b".
    filesFolder_ = (boardFolder.empty() ? fs::current_path() : fs::absolute(boardFolder)).lexically_normal().string();
    while (filesFolder_.size() > 1 && (filesFolder_.back() == '/' || filesFolder_.back() == '\\')) filesFolder_.pop_back();
    boardNumber = number;
    readPanelRecord();
    readBoardRecord();
    // There is no request to take the name from, so the record's first name is used as it stands.
    boardName = recordName(boardRecord.firstName);
    secondBoardName_ = recordName(boardRecord.secondName);
    readTable(boardFile("VIEWLIST.RTF"), viewFailure, viewThrown, viewList_);
    checkViewList();
    readLinkedTables();
    checkTables();
    readReportCad();
}

std::string CIASCAD::panelFile(std::string_view name) const {
    if (filesFolder_.empty()) return getPanelLoadFile(panelName.c_str(), name);
    const std::size_t cut = filesFolder_.find_last_of("/\\");
    // "/data/panel/b1" gives "/data/panel". For "/b1" the separator is at 0 and is kept, as
    // cutting there would leave an empty text; a name without a separator gives the current
    // folder.
    const std::string panel = cut == std::string::npos ? "." : cut == 0 ? filesFolder_.substr(0, 1) : filesFolder_.substr(0, cut);
    return panel + "/" + std::string(name);
}

std::string CIASCAD::boardFile(std::string_view name) const {
    if (filesFolder_.empty()) return getBoardLoadFile(panelName.c_str(), boardName, name);
    return filesFolder_ + "/" + std::string(name);
}

void CIASCAD::checkRequest(const LOAD_BRDCAD_INFO& request) {
    const auto check = [&](const char* field, std::size_t size, const char* name) {
        // strnlen stops at the field's end, so a field without a NUL is not read past. 127
        // characters pass, 128 are refused.
        if (strnlen(field, size) <= maxNameLength) return;
        log()->ReportError(1, 1, "LOAD_BRDCAD_INFO: the %s has more than %d characters.\n", name,
                           static_cast<int>(maxNameLength));
        throw std::runtime_error(std::string("The ") + name + " of the load request is too long");
    };
    check(request.panelName, sizeof request.panelName, "panel name");
    check(request.boardName, sizeof request.boardName, "board name");
}

// The board's files are written into its runtime folders (view dz, learned data): a folder that is a
// link would take them elsewhere.
void CIASCAD::refuseLinkedFolders() {
    const char* panel = panelName.c_str();
    for (const std::string& folder : {getPanelLoadDirectory(panel), getBoardLoadDirectory(panel, boardName),
                                      getPanelRtfDirectory(panelName), getBoardRtfDirectory(panelName, boardName)})
        if (boardfileaccess::isLink(folder))
            fail("Runtime folder is a link : %s\n", folder, "Runtime Folder Is A Link");
}

void CIASCAD::readPanelRecord() {
    const std::string path = panelFile("PANEL.RTF");
    // A reader outside the engine only reads.
    panelFile_ = boardfileaccess::openFile(path, filesFolder_.empty() ? "r+b" : "rb");
    if (!panelFile_) fail("Unable to open panel file : %s\n", path, "Unable to Open Panel File");
    if (std::fread(&panelRecord, sizeof panelRecord, 1, panelFile_) != 1) {
        // Closed and cleared before fail throws, so the member never keeps a closed handle. After
        // a good read the file stays open in panelFile_.
        std::fclose(panelFile_);
        panelFile_ = nullptr;
        fail("Unable to read panel file : %s\n", path, "Unable to Read Panel File");
    }
}

void CIASCAD::readBoardRecord() {
    const std::string path = panelFile("BOARD.RTF");
    std::FILE* f = boardfileaccess::openFile(path, filesFolder_.empty() ? "r+b" : "rb");
    if (!f) fail("Unable to open board file : %s\n", path, "Unable to Open Board File");
    // Boards count from 1, so board 3 starts after two records. Number 0 or a negative one gives a
    // negative position, which the next test refuses. The 64-bit product keeps large numbers from
    // wrapping.
    const int64_t position = (int64_t{boardNumber} - 1) * static_cast<int64_t>(sizeof(BoardRecord));
    const bool read = position >= 0 && ::fseeko(f, static_cast<off_t>(position), SEEK_SET) == 0 &&
                      std::fread(&boardRecord, sizeof boardRecord, 1, f) == 1;
    // Closed before the result is judged, since fail throws and would leave the file open.
    std::fclose(f);
    if (!read) fail(boardFailure, path, boardThrown);
    jointRecordCount = boardRecord.jointRecordCount;
    totalSortedJointCount = boardRecord.totalSortedJointCount;
    // The compiler writes an instance not under test as a board of nothing to inspect.
    if (boardRecord.viewCount == 0 && boardRecord.jointRecordCount == 0 && boardRecord.crossReferenceCapacity == 0)
        fail("Board not tested : %s\n", path, "Board Not Tested",
             printed("Board %d (%s) has no views: the instance is not tested (its test flag in the panel program is "
                     "FALSE, or none of its components is marked for test).\n",
                     static_cast<int>(boardNumber), recordName(boardRecord.firstName).c_str()));
}

// A name that differs from the record's first name, apart from case, does not stop the load: it is
// logged and the record's second name takes its place.
void CIASCAD::checkBoardName(const LOAD_BRDCAD_INFO& request) {
    // Set even when the names agree, because copyConfiguration and startBoardType build the path
    // of ALGO_CFG.RTF from the second name.
    secondBoardName_ = recordName(boardRecord.secondName);
    if (compat::equalsIgnoreCase(request.boardName, recordName(boardRecord.firstName))) return;
    log()->ReportError(2, 1,
                       "Board name in RTF record does not match one specified by the master: %s\nLoading new board "
                       "name: %s\n",
                       request.boardName, secondBoardName_.c_str());
    boardName = secondBoardName_;
}

// The table points into the mapping, so the caller must keep the returned map for as long as it
// uses the table.
CIASCAD::Map CIASCAD::mapTable(const std::string& file, const char* reportFormat, const char* thrown, Table& table) {
    auto map = std::make_unique<CxGlbMem>("");
    if (map->Create(boardfileaccess::systemPath(file).c_str(), CxGlbMem::readOnly) != 0) fail(reportFormat, file, thrown);
    table = Table{static_cast<const uint8_t*>(map->GetDataPtr()), map->GetDataSize()};
    return map;
}

bool CIASCAD::readTableBytes(const std::string& file, Table& table) {
    // The table set below points into this entry. Adding other files to the map does not move it,
    // but reading the same file again replaces the bytes under tables taken from it earlier.
    std::vector<uint8_t>& stored = owned_[file];
    // A failed read leaves `table` as it was, so an optional table stays empty.
    if (!boardfileaccess::readWholeFile(file, stored)) return false;
    table = Table{stored.data(), stored.size()};
    return true;
}

// For files a board cannot do without. The optional ones call readTableBytes and go on when it
// returns false.
void CIASCAD::readTable(const std::string& file, const char* reportFormat, const char* thrown, Table& table) {
    if (!readTableBytes(file, table)) fail(reportFormat, file, thrown);
}

std::string CIASCAD::boardRecordSource() const {
    return printed("Board %d of %s gives", static_cast<int>(boardNumber),
                   enginepaths::shownPath(panelFile("BOARD.RTF")).c_str());
}

void CIASCAD::checkViewList() {
    const std::string path = boardFile("VIEWLIST.RTF");
    // The view count sizes the view Z file written next: checked before it. After the load
    // the view list holds exactly the board record's views.
    const std::string problem = sizeProblem(boardRecordSource(), boardRecord.viewCount, "view", "views",
                                            sizeof(ViewListRecord), viewList_.size);
    if (!problem.empty()) fail(viewError, path, viewErrorThrown, problem);
}

// Nothing is judged here beyond being readable: the tables refer to each other, so checkTables
// needs them together.
void CIASCAD::readLinkedTables() {
    readTable(boardFile("SUBVIEWS.RTF"), subviewFailure, subviewThrown, subviews_);
    readTable(boardFile("JOINTLST.RTF"), jointFailure, jointThrown, joints_);
    readTable(boardFile("SLICE_ZS.RTF"), sliceHeightFailure, sliceHeightThrown, sliceHeights_);
    readTable(boardFile("SLICEALG.RTF"), sliceAlgFailure, sliceAlgThrown, sliceAlgs_);
    readTable(boardFile("ALGOLIST.RTF"), algorithmFailure, algorithmThrown, algoList_);
}

// Apart from a link, which stops the load, the failures handled here are logged and leave viewDz_
// unset; the board then loads without stored offsets.
void CIASCAD::prepareViewDz() {
    const std::string path = getViewDzFile(panelName.c_str(), boardName);
    // Opened for reading and writing without truncation: stored offsets survive the load.
    const int fd = ::open(boardfileaccess::systemPath(path).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link, which tells
    // this case from a file that cannot be opened.
    if (fd < 0 && errno == ELOOP) fail("View dz file is a link : %s\n", path, "View Dz File Is A Link");
    if (fd < 0) {
        log()->Report(2, 1, "%s", "Informational: View dz file does not exist\n");
        return;
    }
    const int64_t needed = int64_t{boardRecord.viewCount} * static_cast<int64_t>(sizeof(ViewDzEntry));
    struct stat st {};
    bool written = ::fstat(fd, &st) == 0;
    // A file shorter than one entry per view, a new empty one included, is filled with zeros from
    // its start, so what it held is overwritten. One that is long enough is left untouched, and a
    // longer one is not cut.
    if (written && st.st_size < needed) {
        const std::vector<uint8_t> zeros(static_cast<std::size_t>(needed), 0);
        written = ::pwrite(fd, zeros.data(), zeros.size(), 0) == static_cast<ssize_t>(zeros.size());
    }
    ::close(fd);
    if (!written) {
        log()->ReportError(2, 1, "%s", "Warning: Error occurred writing view dz data.\n");
        return;
    }
    Table table;
    // The file is read again by its path after the handle was closed, so its size is tested once
    // more.
    if (!readTableBytes(path, table) || static_cast<int64_t>(table.size) < needed) {
        log()->Report(2, 1, "%s", "Informational: Error opening view dz file, it is not being used\n");
        return;
    }
    // Handed over only now, so viewDz_ never refers to a table too short for the views.
    viewDz_ = table;
}

// The path depends on the panel alone, so the boards of a panel share the file. It is optional:
// without it the count is 0 and the load goes on.
void CIASCAD::mapFamilyVersions() {
    const std::string path = getAlgoVerRtfFile(panelName.c_str());
    if (!readTableBytes(path, familyVersions_)) {
        log()->Report(2, 1, "Informational : No Algorithm Family Version file exists,\n using latest algorithm family DLL's: %s\n",
                      enginepaths::shownPath(path).c_str());
        familyVersionCount = 0;
        return;
    }
    // Records are 40 bytes and the division drops a rest: 80 bytes give 2, and so do 100.
    familyVersionCount = static_cast<int32_t>(familyVersions_.size / 40);
}

void CIASCAD::checkBoardField(const char* field, int64_t value, int64_t low, int64_t high, const char* bound) {
    // Both bounds are allowed values.
    if (value >= low && value <= high) return;
    fail(boardError, panelFile("BOARD.RTF"), boardErrorThrown,
         printed("Board %d: %s is %lld, outside %lld to %lld (%s).\n", static_cast<int>(boardNumber), field,
                 static_cast<long long>(value), static_cast<long long>(low), static_cast<long long>(high), bound));
}

// Follows the links downwards from the board record to views, subviews, joint records,
// slice-algorithm records and algorithm entries. A range is proved to lie in its table before a
// record in it is read. Lists of owners catch subviews, joint records and slice-algorithm records
// claimed twice, and the totals gathered on the way are compared with the file sizes at the end.
// The view list must already have passed checkViewList.
void CIASCAD::checkTables() {
    // A table, and the texts of an error in it: a count that leads past its end, a
    // size other than its counts give, a field's value outside its bounds.
    struct Limit {
        // A reference, so the table must outlive the Limit.
        const Table& table;
        int64_t recordSize;
        std::string path;
        const char* errorFormat;
        const char* errorThrown;
        const char* recordWord = "Record";
    };
    const Limit viewTable{viewList_, sizeof(ViewListRecord), enginepaths::shownPath(boardFile("VIEWLIST.RTF")), viewError,
                          viewErrorThrown};
    const Limit subviews{subviews_, sizeof(SubviewRecord), enginepaths::shownPath(boardFile("SUBVIEWS.RTF")), subviewError,
                         subviewErrorThrown};
    const Limit joints{joints_, sizeof(JointListRecord), enginepaths::shownPath(boardFile("JOINTLST.RTF")), jointError,
                       jointErrorThrown};
    const Limit heights{sliceHeights_, sizeof(SliceZsEntry), enginepaths::shownPath(boardFile("SLICE_ZS.RTF")), sliceHeightError,
                        sliceHeightErrorThrown};
    const Limit sliceAlgs{sliceAlgs_, sizeof(SliceAlgRecord), enginepaths::shownPath(boardFile("SLICEALG.RTF")), sliceAlgError,
                          sliceAlgErrorThrown};
    const Limit algorithms{algoList_, sizeof(AlgoListEntry), enginepaths::shownPath(boardFile("ALGOLIST.RTF")), algorithmError,
                           algorithmErrorThrown};
    // The board record does not come from a table in memory. This empty one fills the place, and
    // `board` serves only for its texts in messages.
    const Table none;
    const Limit board{none, sizeof(BoardRecord), enginepaths::shownPath(panelFile("BOARD.RTF")), boardError, boardErrorThrown, "Board"};
    // The fields of a record that give a first record and a count of another table.
    struct Link {
        const Limit& table;
        int64_t record;
        const char* first;
        const char* count;
    };
    // A field (its name in one or two parts) of record `record` of the table outside [low, high].
    const auto within = [&](const Limit& l, int64_t record, const char* field, int64_t value, int64_t low, int64_t high,
                            const char* bound, const char* fieldPart = "") {
        // A return means that the value is in bounds, since fail throws. Later lines index and
        // size by such values without testing them again.
        if (value >= low && value <= high) return;
        fail(l.errorFormat, l.path, l.errorThrown,
             printed("%s %lld: %s%s is %lld, outside %lld to %lld (%s).\n", l.recordWord,
                     static_cast<long long>(record),
                     field, fieldPart, static_cast<long long>(value), static_cast<long long>(low),
                     static_cast<long long>(high), bound));
    };
    // Records first to first + count - 1 of the table must lie inside it.
    const auto require = [&](const Limit& l, int64_t first, int64_t count, const std::string& user, const Link& by) {
        // With both numbers between 0 and the 32-bit maximum, neither the sum nor its product with
        // the record size can overflow 64 bits.
        constexpr int64_t most = std::numeric_limits<int32_t>::max();
        if (by.first) within(by.table, by.record, by.first, first, 0, most, "a record number, from 0");
        within(by.table, by.record, by.count, count, 0, most, "a count");
        // First 5 and count 3 with 64-byte records need 8 * 64 = 512 bytes. With a count of 0, the
        // first record may lie right at the table's end but not beyond it.
        if ((first + count) * l.recordSize > static_cast<int64_t>(l.table.size))
            fail(l.errorFormat, l.path, l.errorThrown,
                 printed("%s needs %lld bytes, the file holds %zu.\n", user.c_str(),
                         static_cast<long long>((first + count) * l.recordSize), l.table.size));
    };
    // The table holds exactly the records `source` gives.
    const auto holds = [&](const Limit& l, const std::string& source, int64_t count, const char* record,
                           const char* records) {
        // Stricter than `require`: the file must end exactly with the last record, so surplus
        // bytes are refused too.
        const std::string problem = sizeProblem(source, count, record, records, l.recordSize, l.table.size);
        if (!problem.empty()) fail(l.errorFormat, l.path, l.errorThrown, problem);
    };

    // Every count is checked against the file it indexes before anything is sized by it.
    const int64_t jointRecords = boardRecord.jointRecordCount;
    // Comes first because the count sizes recordSubview below. It also rules out a negative count,
    // which would turn into a huge vector size.
    holds(joints, boardRecordSource(), jointRecords, "joint record", "joint records");
    // Reading records 0 to viewCount - 1 relies on checkViewList having matched the file's size to
    // that count.
    const auto* views = reinterpret_cast<const ViewListRecord*>(viewList_.data);
    int64_t viewJoints = 0, viewSubviews = 0, viewSlices = 0;
    for (int32_t v = 0; v < boardRecord.viewCount; ++v) {
        const ViewListRecord& view = views[v];
        const std::string viewName = printed("View %d", static_cast<int>(v));
        // From here the view's subviews are known to lie in the file, so the second loop can read
        // them without another bounds test.
        require(subviews, view.firstSubview, view.subviewCount, viewName, {viewTable, v, "first subview", "subview count"});
        require(heights, view.firstSliceHeight, view.sliceCount, viewName,
                {viewTable, v, "first slice height", "slice count"});
        require(joints, view.firstJoint, view.jointCount, viewName, {viewTable, v, "first joint", "joint count"});
        // A view's joints are inspected on each of its slices, at most as many as a slice order has.
        if (view.jointCount > 0)
            within(viewTable, v, "slice count", view.sliceCount, 1, ViewListRecord::maxSlices,
                   "the slices of a view with joints");
        // The per-view tables of slices by joints and by subviews are allocated as one block each.
        within(viewTable, v, "slice count", view.sliceCount, 0,
               std::numeric_limits<int32_t>::max() / std::max<int64_t>({int64_t{view.jointCount}, view.subviewCount, 1}),
               "slices by joints");
        // The sums are kept in 64 bits, as many valid 32-bit counts may add up to more than 32
        // bits hold. They are complete only after the last view.
        viewJoints += view.jointCount;
        viewSubviews += view.subviewCount;
        viewSlices += view.sliceCount;
    }
    // Each joint of a view has a joint record of its own.
    if (viewJoints > jointRecords)
        fail(viewError, viewTable.path, viewErrorThrown,
             printed("The %s give %s, more than the %s of board %d of %s.\n",
                     counted(boardRecord.viewCount, "view", "views").c_str(),
                     counted(viewJoints, "joint", "joints").c_str(),
                     counted(jointRecords, "joint record", "joint records").c_str(), static_cast<int>(boardNumber),
                     board.path.c_str()));
    // Every sorted joint is a joint of some view: the count sizes the results file's index.
    within(board, boardNumber, "sorted joint count", boardRecord.totalSortedJointCount, 0, viewJoints,
           "the joints of the board's views");
    // Already held between 0 and the views' joints, which do not exceed the joint records, so the
    // vector below is bounded by the size of a file that was read.
    const int64_t sortedJoints = boardRecord.totalSortedJointCount;
    // The joint record of each sorted joint number met so far, -1 for none.
    std::vector<int64_t> sortedJointRecord(static_cast<std::size_t>(sortedJoints), -1);
    // The subview of each joint record met so far, -1 for none.
    std::vector<int64_t> recordSubview(static_cast<std::size_t>(jointRecords), -1);
    // Width and height of a region are both measured against the longer side of the frame,
    // whichever axis they lie on.
    const int64_t side = std::max(frameWidth, frameHeight);
    const auto* subviewRecords = reinterpret_cast<const SubviewRecord*>(subviews_.data);
    const auto* jointRecordsTable = reinterpret_cast<const JointListRecord*>(joints_.data);
    const auto* sliceAlgRecords = reinterpret_cast<const SliceAlgRecord*>(sliceAlgs_.data);
    // A region may lie across the frame's edge or near it (the primitives clip it), at most
    // one frame away: the geometry's offsets and turns then stay far inside 16 bits. Its
    // shape and size are those the compiler writes.
    const auto checkRegion = [&](int64_t r, const int16_t (&region)[5], const char* name) {
        const char* around = "the frame and one frame around it";
        within(joints, r, name, region[0], 0, 1, "0 a rectangle, 1 a circle", " shape");
        // In a frame 512 wide the centre may lie from -512 to 1023, which is the frame itself and
        // one frame to each side.
        within(joints, r, name, region[1], -frameWidth, 2 * frameWidth - 1, around, " centre x");
        within(joints, r, name, region[2], -frameHeight, 2 * frameHeight - 1, around, " centre y");
        within(joints, r, name, region[3], 1, side, "the frame", " width");
        within(joints, r, name, region[4], 1, side, "the frame", " height");
    };
    // The view of each subview met so far, -1 for none.
    std::vector<int32_t> subviewView(subviews_.size / sizeof(SubviewRecord), -1);
    // The subview of each slice-algorithm record met so far, -1 for none.
    std::vector<int64_t> sliceAlgSubview(sliceAlgs_.size / sizeof(SliceAlgRecord), -1);
    std::vector<uint8_t> reached;
    int64_t usedSliceAlgs = 0, usedAlgorithms = 0;
    for (int32_t v = 0; v < boardRecord.viewCount; ++v) {
        const ViewListRecord& view = views[v];
        // Starts anew for each view: one mark per joint of this view, set by the subviews that
        // cover it.
        reached.assign(static_cast<std::size_t>(view.jointCount), 0);
        for (int32_t k = 0; k < view.subviewCount; ++k) {
            const int64_t s = int64_t{view.firstSubview} + k;
            // A reference into the list, so the assignment below records this view as the owner.
            // Index `s` is in range because the first loop proved the view's subview range.
            int32_t& owner = subviewView[static_cast<std::size_t>(s)];
            if (owner >= 0)
                fail(viewError, viewTable.path, viewErrorThrown,
                     printed("Record %d: subview %lld is also one of record %d's subviews.\n", static_cast<int>(v),
                             static_cast<long long>(s), static_cast<int>(owner)));
            owner = v;
            const SubviewRecord& sv = subviewRecords[s];
            const std::string subviewName = printed("Subview %lld", static_cast<long long>(s));
            // Must precede the loops below, which read these joint records and use their numbers
            // as indexes.
            require(joints, sv.firstJointRecord, sv.jointRecordCount, subviewName,
                    {subviews, s, "first joint record", "joint record count"});
            // With no more joints than joint records, the division further down gives at least 1
            // record per joint and the first record of each joint stays in the subview's range.
            within(subviews, s, "joint count", sv.jointCount, 0, sv.jointRecordCount, "the subview's joint records");
            within(subviews, s, "angle", sv.angle, -SubviewRecord::maxAngle, SubviewRecord::maxAngle,
                   "degrees, less than a whole turn");
            // Every algorithm of a subview runs over the view's slices.
            within(subviews, s, "slice count", sv.sliceCount, view.sliceCount, view.sliceCount, "the view's slices");
            // In a view of 10 joints a subview of 4 may start at 0 to 6. One with more joints than
            // the view gets a negative upper bound and is refused whatever its start.
            within(subviews, s, "view-relative first joint", sv.viewRelFirstJoint, 0,
                   int64_t{view.jointCount} - sv.jointCount, "the view's joints");
            // Stays inside `reached` because of the check above. Joints may be marked more than
            // once here; what counts after the loop is a joint without a mark.
            std::fill_n(reached.begin() + sv.viewRelFirstJoint, sv.jointCount, 1);
            for (int32_t j = 0; j < sv.jointRecordCount; ++j) {
                const int64_t r = int64_t{sv.firstJointRecord} + j;
                // Hides the `owner` of the outer loop: here it is the subview that holds the joint
                // record, not the view that holds the subview.
                int64_t& owner = recordSubview[static_cast<std::size_t>(r)];
                if (owner >= 0)
                    fail(subviewError, subviews.path, subviewErrorThrown,
                         printed("Record %lld: joint record %lld is also one of record %lld's joint records.\n",
                                 static_cast<long long>(s), static_cast<long long>(r), static_cast<long long>(owner)));
                owner = s;
                const JointListRecord& record = jointRecordsTable[r];
                checkRegion(r, record.firstRegion, "first region");
                // Where the pad's place lies off the first region's centre, the pixel nearest it.
                const auto fraction = [&](const char* axis, int16_t units) {
                    within(joints, r, "first region centre fraction", units, -JointListRecord::maxCentreFraction,
                           JointListRecord::maxCentreFraction, "1/4096 pixel, at most half a pixel", axis);
                };
                // One 32-bit field holds two signed numbers, x in the low half and y in the high
                // half. 0x0010FFF0 gives x = 0xFFF0, which is -16, and y = 16. The step through an
                // unsigned type keeps the shift from bringing in sign bits, and the cast to 16
                // bits restores each sign.
                fraction(" x", static_cast<int16_t>(static_cast<uint32_t>(record.lookahead) & 0xFFFF));
                fraction(" y", static_cast<int16_t>(static_cast<uint32_t>(record.lookahead) >> 16));
                checkRegion(r, record.secondRegion, "second region");
                // The margins and bands the distance gives lie within one frame.
                within(joints, r, "inter-pad distance", record.interPadDistance, 0, side, "the frame");
            }
            // Each joint's results go under its sorted joint number: one joint each.
            const int32_t recordsPerJoint = sv.jointCount > 0 ? sv.jointRecordCount / sv.jointCount : 0;
            for (int32_t j = 0; j < sv.jointCount; ++j) {
                // 6 joint records for 3 joints make 2 per joint, so the joints' first records are
                // at 0, 2 and 4 from the subview's start. The sorted number is read from these and
                // not from the records between.
                const int64_t r = int64_t{sv.firstJointRecord} + int64_t{j} * recordsPerJoint;
                const int32_t number = jointRecordsTable[r].sortedJointNumber;
                // Also guards the index into sortedJointRecord two lines on. With a sorted joint
                // count of 0 the upper bound is -1, so any joint is refused.
                within(joints, r, "sorted joint number", number, 0, sortedJoints - 1,
                       "the board record's sorted joints");
                int64_t& first = sortedJointRecord[static_cast<std::size_t>(number)];
                if (first >= 0)
                    fail(jointError, joints.path, jointErrorThrown,
                         printed("Record %lld: sorted joint number %d is also that of record %lld.\n",
                                 static_cast<long long>(r), static_cast<int>(number), static_cast<long long>(first)));
                // Keeps the joint record, not the joint, so that the message about a duplicate can
                // name both places in the file.
                first = r;
            }
            // A subview has one slice-algorithm record per slice. The view's count can be used
            // because the subview's own count was found equal to it above.
            require(sliceAlgs, sv.firstSliceAlg, view.sliceCount, subviewName,
                    {subviews, s, "first slice-algorithm record", "slice count"});
            usedSliceAlgs += view.sliceCount;
            for (int32_t slice = 0; slice < view.sliceCount; ++slice) {
                const int64_t a = int64_t{sv.firstSliceAlg} + slice;
                const SliceAlgRecord& algs = sliceAlgRecords[a];
                // Comes before the test for equality, so a number outside the view is reported
                // with its bounds and one merely out of place gets its own text.
                within(sliceAlgs, a, "slice number", algs.sliceNumber, 0, int64_t{view.sliceCount} - 1,
                       "the view's slices, from 0");
                // The algorithms run on the slice of the record's place, whatever number it holds.
                if (algs.sliceNumber != slice)
                    fail(sliceAlgError, sliceAlgs.path, sliceAlgErrorThrown,
                         printed("Record %lld: slice number is %d, but the record is slice %d of subview %lld.\n",
                                 static_cast<long long>(a), static_cast<int>(algs.sliceNumber),
                                 static_cast<int>(slice), static_cast<long long>(s)));
                // `a` fits the list, which has one place per whole record in the file, because
                // `require` has just proved the range.
                int64_t& user = sliceAlgSubview[static_cast<std::size_t>(a)];
                if (user >= 0)
                    fail(subviewError, subviews.path, subviewErrorThrown,
                         printed("Record %lld: first slice-algorithm record is %d, so slice-algorithm record %lld is "
                                 "also one of record %lld's.\n",
                                 static_cast<long long>(s), static_cast<int>(sv.firstSliceAlg),
                                 static_cast<long long>(a), static_cast<long long>(user)));
                user = s;
                // A slice may have no algorithm. Its first-algorithm field then leads nowhere and
                // may hold any value, so it is not checked. A negative count comes through here as
                // well and adds nothing to the total.
                if (algs.algorithmCount > 0) {
                    require(algorithms, algs.firstAlgorithm, algs.algorithmCount,
                            printed("Slice-algorithm record %lld", static_cast<long long>(a)),
                            {sliceAlgs, a, "first algorithm", "algorithm count"});
                    usedAlgorithms += algs.algorithmCount;
                }
            }
        }
        // A joint no subview reaches would go uninspected without a word.
        const auto missed = std::find(reached.begin(), reached.end(), 0);
        // In a view of 5 joints whose subviews cover 0 to 1 and 3 to 4, joint 2 is the first
        // without a mark, and its position is the number shown.
        if (missed != reached.end())
            fail(viewError, viewTable.path, viewErrorThrown,
                 printed("Record %d: view-relative joint %lld of the view's %s lies in none of its %s.\n",
                         static_cast<int>(v), static_cast<long long>(missed - reached.begin()),
                         counted(view.jointCount, "joint", "joints").c_str(),
                         counted(view.subviewCount, "subview", "subviews").c_str()));
    }
    // No table holds records beyond those the views lead to: a file of another compile.
    const auto source = [](int64_t count, const char* one, const char* many, const std::string& path) {
        // Builds the opening of a size message with a matching verb: "The 1 view of P gives" or
        // "The 3 views of P give".
        return printed("The %s of %s %s", counted(count, one, many).c_str(), path.c_str(), count == 1 ? "gives" : "give");
    };
    const std::string viewSource = source(boardRecord.viewCount, "view", "views", viewTable.path);
    // Two views with 3 and 4 subviews call for exactly 7 records. As no subview belongs to two
    // views, an equal total also means that no record is left over.
    holds(subviews, viewSource, viewSubviews, "subview", "subviews");
    holds(heights, viewSource, viewSlices, "slice height", "slice heights");
    holds(sliceAlgs, source(viewSubviews, "subview", "subviews", subviews.path), usedSliceAlgs,
          "slice-algorithm record", "slice-algorithm records");
    holds(algorithms, source(usedSliceAlgs, "slice-algorithm record", "slice-algorithm records", sliceAlgs.path),
          usedAlgorithms, "algorithm entry", "algorithm entries");
}

// Kept apart from checkTables because it needs the solder set-up, which loadBoard makes and
// readBoardFiles does not.
void CIASCAD::checkViewSolderIndexes() {
    const std::string path = getViewListFile(panelName.c_str(), boardName);
    const auto* views = reinterpret_cast<const ViewListRecord*>(viewList_.data);
    // -1 when there is no calibration at all, so that the range test below refuses whatever index
    // a view holds.
    const int32_t top = static_cast<int32_t>(solderCalInfo_.size()) - 1;
    for (int32_t v = 0; v < boardRecord.viewCount; ++v) {
        // A view outside the FOV size table would have its joints skipped.
        const int32_t fov = views[v].fovIndex;
        // FOV indexes count from 1, so the size table is read at `fov - 1` further down, and 0
        // must not get that far.
        if (fov < 1 || fov > boardRecord.fovCount)
            fail(viewError, path, viewErrorThrown,
                 printed("Record %d: FOV index is %d, outside 1 to %d (the board record's FOV count).\n",
                         static_cast<int>(v), static_cast<int>(fov), static_cast<int>(boardRecord.fovCount)));
        const int32_t index = views[v].solderIndex;
        if (index < 0 || index > top)
            fail(viewError, path, viewErrorThrown,
                 printed("Record %d: solder thickness index is %d, outside 0 to %d (the FOV cross reference's "
                         "indexes).\n",
                         static_cast<int>(v), static_cast<int>(index), static_cast<int>(top)));
        // A line of no FOV size has no table or calibration.
        const bool listed = std::any_of(crossReference_.begin(), crossReference_.end(),
                                        [&](const CrossReferenceEntry& e) { return e.solderIndex == index; });
        // An index inside the range may still have no calibration. This branch is for an index
        // that the cross reference lists, the next one for a gap in its numbering, so the message
        // points to the right cause.
        if (!solderCalInfo(index) && listed)
            fail(viewError, path, viewErrorThrown,
                 printed("Record %d: solder thickness index is %d, to whose line the FOV cross reference %s gives no "
                         "FOV size.\n",
                         static_cast<int>(v), static_cast<int>(index),
                         enginepaths::shownPath(getFovXrefFile(panelName.c_str(), boardName)).c_str()));
        if (!solderCalInfo(index))
            fail(viewError, path, viewErrorThrown,
                 printed("Record %d: solder thickness index is %d, which the FOV cross reference does not list.\n",
                         static_cast<int>(v), static_cast<int>(index)));
        // An FOV the cross reference gives no size would leave the view's joints uninspected.
        if (!(fovMils[static_cast<std::size_t>(fov - 1)] > 0.0f))
            fail(viewError, path, viewErrorThrown,
                 printed("Record %d: FOV index is %d, to which the FOV cross reference %s gives no size.\n",
                         static_cast<int>(v), static_cast<int>(fov),
                         enginepaths::shownPath(getFovXrefFile(panelName.c_str(), boardName)).c_str()));
    }
}

// Copies the values into memory this object owns, so the records sent to the dispatcher do not
// depend on the mapping. The map itself stays open until startBoardType closes it.
void CIASCAD::copyConfiguration() {
    const std::string path = getBoardLoadFile(panelName.c_str(), secondBoardName_, "ALGO_CFG.RTF");
    Table table;
    configurationMap_ = mapTable(path, algCfgFailure, algCfgThrown, table);
    const int64_t count = boardRecord.configurationCount;
    const std::string problem =
        sizeProblem(boardRecordSource(), count, "configuration value", "configuration values", 4, table.size);
    if (!problem.empty()) fail(algCfgError, path, algCfgErrorThrown, problem);
    // The exact size check has ruled out a negative count and a short file: 5 values need 20
    // bytes, no more and no less.
    configuration_.resize(static_cast<std::size_t>(count));
    // Skipped for an empty configuration, where the pointers may be null and must not go to
    // memcpy.
    if (count) std::memcpy(configuration_.data(), table.data, static_cast<std::size_t>(count) * 4);
}

// Must follow copyConfiguration, because it closes the map made there and would otherwise meet a
// null pointer.
void CIASCAD::startBoardType() {
    const std::string path = getBoardLoadFile(panelName.c_str(), secondBoardName_, "ALGO_CFG.RTF");
    // Only a negative answer is a failure; other values are not looked at.
    if (dispatcher::message(1, nullptr) < 0)
        fail("ADMsg reports start of board type failed\n", path, "Unable to Start Board Type");
    // The result is kept while the map object is released, so a failed close is reported with the
    // member already cleared.
    const int32_t closed = configurationMap_->Close();
    configurationMap_.reset();
    if (closed != 0) fail("Unable to close AlgCfg map : %s\n", path, "Unable to Close AlgCfg Map");
}

void CIASCAD::loadNeighbors() {
    neighbors_.reset();
    neighbors_ = std::make_unique<NeighborManager>();
    // Panel and enabled state are set before load, which is called without arguments and so has to
    // take them from the object.
    neighbors_->setPanel(panelName);
    neighbors_->setEnabled(true);
    neighbors_->load();
    // A new board may show its first neighbour warning again, even if the last one had already
    // used it up.
    neighborsWarningShown = false;
}

void CIASCAD::readReportCad() {
    // The three maps are emptied first, so that names from an earlier read cannot stay among the
    // new ones.
    componentNames_.clear();
    packageNames_.clear();
    pinNames_.clear();
    const std::string path =
        filesFolder_.empty() ? EngineDirectories::reportCadFile(panelName, boardName) : boardFile("RPTCAD.RTF");
    // The reader gets this object rather than returning the names, so a read that fails midway may
    // leave part of them behind.
    ReportCadFileReader reader;
    reader.setCadInstance(this);
    try {
        reader.read(path);
    } catch (const FileException& e) {
        // A FileException becomes the std::runtime_error that callers of a load already meet, with
        // a text meant for the user. The reader's own message goes to the log alone, and
        // exceptions of other types pass through unchanged.
        const std::string message =
            "Error reading " + enginepaths::shownPath(path) + ".\n" + "Please recompile your panel program.";
        log()->ReportError(1, 1, "%s\n%s\n", message.c_str(), e.getErrorMessage().c_str());
        throw std::runtime_error(message);
    }
}
