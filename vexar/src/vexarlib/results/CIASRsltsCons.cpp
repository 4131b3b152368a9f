#include "vexarlib/results/CIASRsltsCons.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <vector>

#include "compat/TextFile.h"
#include "compat/WorkHold.h"
#include "utilkit/FileException.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/images/CIASPlrImg.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/ReTestHandler.h"
#include "vexarlib/results/ResFileWriter.h"
#include "vexarlib/base/Syslib.h"

namespace {
constexpr std::size_t maxErrorText = 511;
constexpr std::size_t maxCopyName = 12;

// The program identity of a report-CAD header: its bytes 8 to 19.
std::array<int32_t, 3> programIdentity(const uint8_t* header) {
    std::array<int32_t, 3> id{};
    std::memcpy(id.data(), header + 8, sizeof(int32_t) * 3);
    return id;
}

// The first 304 bytes of a file through the SYSLIB routines; false with the last-error text set.
bool readReportCadHeader(const std::string& path, uint8_t* header) {
    SyslibFile* f = syslibOpen(path.c_str(), "rb");
    if (!f) return false;
    const int read = syslibRead(f, header, static_cast<int>(CIASRsltsCons::reportCadHeaderBytes));
    syslibClose(f);
    if (read == static_cast<int>(CIASRsltsCons::reportCadHeaderBytes)) return true;
    if (read == 0) syslibError(2, 0, enginepaths::shownPath(path).c_str());  // cut short: no file error of its own
    return false;
}

std::string timeText(const TDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%02u %02u:%02u:%02u", static_cast<unsigned>(t.month % 100),
                  static_cast<unsigned>(t.day % 100), static_cast<unsigned>(t.year % 100),
                  static_cast<unsigned>(t.hour % 100), static_cast<unsigned>(t.minute % 100),
                  static_cast<unsigned>(t.second % 100));
    return text;
}
// Sequence numbers tried for a free results name.
constexpr int32_t maxResultsNames = 1000;

enum class Claim { taken, made, unavailable };

constexpr const char* claimSuffix = ".claim";

bool isClaimName(const std::string& name) {
    const std::size_t suffix = std::strlen(claimSuffix);
    return name.size() > suffix + 1 && name[0] == '.' && name.compare(name.size() - suffix, suffix, claimSuffix) == 0;
}

bool isTemporaryName(const std::string& name) { return compat::isAtomicTemporaryName(name); }

// Removes the files in `folder` whose names `ours` takes that nobody holds:
// those of a host that was killed or lost its power. A claim is held from
// before it bears its name, a temporary from before a sweep can take it for a
// leftover, so one found without a holder is stale. Each is held while it is
// removed, so that its writer, were it live, would take another name.
void removeUnheld(const std::filesystem::path& folder, bool (*ours)(const std::string&)) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!ours(it->path().filename().string())) continue;
        struct stat before {};
        if (::lstat(it->path().c_str(), &before) != 0 || !S_ISREG(before.st_mode)) continue;
        const compat::WorkHold hold(it->path());
        if (!hold.held()) continue;  // a live test's or writer's
        // Still the file that was looked at (not a new one made under the name since).
        struct stat now {};
        if (::lstat(it->path().c_str(), &now) == 0 && now.st_ino == before.st_ino && now.st_dev == before.st_dev) {
            std::error_code gone;
            std::filesystem::remove(it->path(), gone);
        }
    }
}

// What killed hosts left in the engine's folders: claims and temporaries
// (results, report-CAD copies) in the results folder, and the temporaries of
// every other folder the engine writes whole files into: the description
// files of its start, the thickness calibrations and the loaded board's
// runtime folder, where learning runs write.
void removeStaleFiles(const std::filesystem::path& resultsFolder, const CIASCAD* cad) {
    removeUnheld(resultsFolder, isClaimName);
    removeUnheld(resultsFolder, isTemporaryName);
    std::vector<std::string> folders = {
        getVozRoot(), getConfigDirectory() + "algorithms",
        EngineDirectories::parentDirectory(EngineDirectories().systemDefaultsThresholdsFile()), getCalibDirectory()};
    if (const char* marker = std::getenv("IASROOT")) folders.emplace_back(marker);
    if (cad && cad->loaded) folders.push_back(getBoardRtfDirectory(cad->panelName, cad->boardName));
    for (const std::string& folder : folders)
        if (const std::filesystem::path found = enginepaths::resolveExisting(folder); !found.empty())
            removeUnheld(found, isTemporaryName);
}

// Claims a results name for one board test with a hidden file beside it,
// held (`hold`) until the board ends: a test started in the same second, in
// this host or another, finds the name taken. The claim is made held under a
// name of this process and then linked to its own name, which fails when that
// exists. `unavailable` when the folder takes no file.
Claim claimName(const std::filesystem::path& target, std::string& claim, compat::WorkHold& hold) {
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) return Claim::taken;
    const std::filesystem::path folder = target.parent_path();
    const std::filesystem::path file = folder / ("." + target.filename().string() + claimSuffix);
    static std::atomic<uint32_t> serial{0};
    std::filesystem::path own;
    compat::WorkHold held;
    // Another test's sweep may take the new file before it is held: a few tries.
    for (int attempt = 0; attempt < 8 && !held.held(); ++attempt) {
        own = folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                        std::to_string(serial++) + claimSuffix);
        const int fd = ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return Claim::unavailable;
        if (fd < 0) continue;
        ::close(fd);
        held = compat::WorkHold(own);
    }
    if (!held.held()) return Claim::unavailable;
    const bool linked = ::link(own.c_str(), file.c_str()) == 0;
    const int linkError = errno;
    std::filesystem::remove(own, ec);
    if (!linked) return linkError == EEXIST ? Claim::taken : Claim::unavailable;
    // A test of that name may have finished between the look and the claim.
    if (std::filesystem::exists(target, ec)) {
        std::filesystem::remove(file, ec);
        return Claim::taken;
    }
    claim = file.string();
    hold = std::move(held);
    return Claim::made;
}
}  // namespace

CIASRsltsCons::CIASRsltsCons(EngineServices* engine, CxLMailBox* mailbox) : engine_(engine), mailbox_(mailbox) {}

CIASRsltsCons::~CIASRsltsCons() { releaseClaim(); }

std::string CIASRsltsCons::resultsFileName(const TDateTime& start, const std::string& machineId, int32_t sequence) {
    std::string path = getResFileName(timeText(start) + (sequence > 0 ? " " + std::to_string(sequence) : ""), machineId);
    path.back() = '$';
    return path;
}

void CIASRsltsCons::releaseClaim() {
    if (claim_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(claim_, ec);
    claim_.clear();
    claimHold_.release();
}

int32_t CIASRsltsCons::beginBoard(std::string&) {
    processedJoints_ = 0;
    badJoints_ = 0;
    resultAvailable_ = false;
    const CIASRslts* rslts = engine_->getRslts();
    releaseClaim();
    std::string path;
    for (int32_t n = 0; n < maxResultsNames; ++n) {
        path = resultsFileName(engine_->getTestStartTime(), rslts ? rslts->machineId() : "", n);
        const std::filesystem::path target = enginepaths::newFilePath(path);
        if (n == 0) removeStaleFiles(target.parent_path(), engine_->getCAD());
        if (claimName(target, claim_, claimHold_) != Claim::taken) break;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        resultsFile_ = path;
        writtenFile_.clear();
        writtenJoints_.clear();
        notMeasured_.clear();
    }
    if (CIASPlrImg* plr = engine_->getPlrImg()) plr->SetResultsFileName(path);
    return 0;
}

int32_t CIASRsltsCons::writeViewResults(int32_t view, std::string&) {
    if (CIASPlrImg* plr = engine_->getPlrImg()) plr->WriteViewDefectInfo(view);
    if (ReTestHandler* retest = engine_->getReTestHandler()) retest->compactRetestViews();
    return 0;
}

int32_t CIASRsltsCons::endBoard(std::string& error) {
    engine_->setTestEndTime(TDateTime::now());
    const int32_t copyCode = copyReportCadFile();
    const std::string path = resultsFilePath();
    JointResultsCollection* results = JointResultsCollection::getInstance();
    int32_t failure = 0;
    std::string message;
    try {
        ResFileWriter writer(path, false);
        writer.setVOZInstance(engine_);
        results->attachResultsWriter(&writer);
        results->saveResults();
        results->detachResultsWriter();
        writer.clearVOZInstance();
        processedJoints_ = results->getProcessedJointCount();
        badJoints_ = results->getBadJointCount();
        std::vector<int32_t> written;
        results->forEachJointResults([&](int sortedJointNumber, const JointResults&) { written.push_back(sortedJointNumber); });
        std::map<int, std::string> notMeasured = results->getNotInspectedCauses();
        std::lock_guard<std::mutex> lock(mutex_);
        writtenJoints_ = std::move(written);
        notMeasured_ = std::move(notMeasured);
    } catch (const FileException& e) {
        failure = e.getError();
        message = e.getErrorMessage();
    } catch (const std::exception& e) {
        failure = FileException::code;
        message = e.what();
    }
    releaseClaim();
    if (failure != 0) {
        // No file: the host is told by an empty name, never by a name of a file that does not exist.
        results->detachResultsWriter();
        processedJoints_ = 0;
        badJoints_ = 0;
        results->clear();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            writtenFile_.clear();
            writtenJoints_.clear();
            notMeasured_.clear();
        }
        resultAvailable_ = true;
        SYS_CriticalError(("There was a problem writing to " + enginepaths::shownPath(path) + ":\n" + message).c_str());
        error = message;
        return failure;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        writtenFile_ = path;
    }
    results->clear();
    if (CIASPlrImg* plr = engine_->getPlrImg()) plr->FinishBoardTest();
    resultAvailable_ = true;
    if (copyCode != 0) error = errorText();
    return copyCode;
}

void CIASRsltsCons::clearJointCounts() {
    processedJoints_ = 0;
    badJoints_ = 0;
}

bool CIASRsltsCons::getBoardTestResult(int32_t& processedJoints, int32_t& badJoints, std::string& resultsFile,
                                       int32_t& spare) {
    if (!resultAvailable_.load()) return false;
    processedJoints = processedJoints_.load();
    badJoints = badJoints_.load();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        resultsFile = writtenFile_;
    }
    spare = 0;
    return true;
}

void CIASRsltsCons::getBoardJoints(std::vector<int32_t>& written, std::map<int32_t, std::string>& notMeasured) const {
    std::lock_guard<std::mutex> lock(mutex_);
    written = writtenJoints_;
    notMeasured = notMeasured_;
}

std::array<int32_t, 3> CIASRsltsCons::getReportCadProgramId() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reportCadProgramId_;
}

std::string CIASRsltsCons::getReportCadCopyName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reportCadCopyName_;
}

std::string CIASRsltsCons::resultsFilePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resultsFile_;
}

int32_t CIASRsltsCons::copyReportCadFile() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reportCadProgramId_ = {};
        reportCadCopyName_.clear();
    }
    const CIASCAD* cad = engine_->getCAD();
    if (!cad) return setError(reportCadCopyFailed, 0, "No board data.");
    const std::string path = EngineDirectories::reportCadFile(cad->panelName, cad->boardName);
    uint8_t header[reportCadHeaderBytes];
    if (!readReportCadHeader(path, header)) return setError(reportCadCopyFailed, 0, getLastErrorText());
    const std::array<int32_t, 3> identity = programIdentity(header);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reportCadProgramId_ = identity;
    }
    std::string copy = getResultCopyName(path, 0);
    std::string pattern = copy;
    pattern.back() = '*';
    SyslibDirEntry newest;
    if (!syslibFindNewest(pattern.c_str(), &newest)) {
        if (!syslibCopyFile(path.c_str(), copy.c_str())) return setError(reportCadCopyFailed, 0, getLastErrorText());
    } else {
        const std::size_t slash = pattern.find_last_of("\\/");
        const std::string match = (slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1)) + newest.name;
        if (!readReportCadHeader(match, header)) {
            // A copy that does not read (one cut short) is no copy: it is written again.
            copy = match;
            if (!syslibCopyFile(path.c_str(), copy.c_str())) return setError(reportCadCopyFailed, 0, getLastErrorText());
        } else if (programIdentity(header) == identity) {
            copy = match;
        } else {
            copy = nextNumberedName(match);
            if (!syslibCopyFile(path.c_str(), copy.c_str())) return setError(reportCadCopyFailed, 0, getLastErrorText());
        }
    }
    const std::size_t slash = copy.find_last_of("\\/");
    std::string name = slash == std::string::npos ? copy : copy.substr(slash + 1);
    if (name.size() > maxCopyName) name.resize(maxCopyName);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reportCadCopyName_ = name;
    }
    return setError(0, 0, "");
}

int32_t CIASRsltsCons::setError(int32_t code, int32_t systemError, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (code == 0) {
        errorText_.clear();
        return 0;
    }
    errorCode_ = code;
    errorSystemError_ = systemError;
    errorText_ = text.substr(0, maxErrorText);
    return code;
}

std::string CIASRsltsCons::errorText() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return errorText_;
}
