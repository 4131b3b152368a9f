/*
 * Collects images of views with defective joints, plus files describing those joints, in one
 * folder per board test. StartBoardTest reads the settings and zeroes the joint counters, and
 * CountDefect raises them. WriteImageCollection saves a view's slices and sets dueBit on its first
 * joint's counter; WriteViewDefectInfo acts on that bit, writes the view's records and extends the
 * list that FinishBoardTest stores. The folder is named by SetResultsFileName, for which
 * WriteImageCollection waits. The name, folder, list and view count are guarded by lock_, while
 * the counters are atomic.
 */
#include "vexarlib/images/CIASPlrImg.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "framestore/CImgBuf.h"
#include "framestore/CImgBufCtrl.h"
#include "sysframe/CxFile.h"
#include "sysframe/CxObj.h"
#include "sysframe/CxObjAPI.h"
#include "sysframe/CxPrivateProfile.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/base/ViewProcessorState.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/ViewListRecord.h"

namespace {

// The part of a joint counter that holds the number of defects. Masking with it keeps the due flag
// from making an untouched joint look counted: 0x80000000 gives 0.
constexpr uint32_t countBits = 0x7FFFFFFFu;
// Returned by writeRecordFile when fewer bytes were written than asked for.
constexpr int32_t shortWrite = 112;

const char* const notValid = "RESROOT not valid detected in PLR image collection.";
const char* const noAccess = "Error accessing RESROOT in PLR image collection.";
const char* const noSpace = "RESROOT disk space not sufficient for PLR image collection.";
const char* const noDirectory = "Unable to create PLR image directory. Image collection for this board test aborted.";
const char* const noImage = "Unable to locate image for PLR image collection. Image collection for this board test aborted.";
const char* const noSave = "Unable to save image for PLR image collection. Image collection for this board test aborted.";
const char* const noInfo = "Unable to create PLR defect info. Image collection for this board test aborted.";
const char* const noList = "Unable to create PLR defect pin list info.";

// Adds a backslash unless the path already ends in either kind of slash. An empty path stays empty
// instead of turning into a root.
std::string withBackslash(std::string path) {
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path;
}

// A path from the root of this system or of a drive.
bool absolute(const std::string& path) {
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() > 1 && path[1] == ':');
}

// Free bytes of the file system holding the path (its nearest existing folder); -1 when unknown.
int64_t freeSpace(const std::string& enginePath) {
    // The results folder may not exist yet, so the search climbs to the nearest parent that does.
    std::filesystem::path p = enginepaths::openPath(enginePath);
    std::error_code ec;
    while (!p.empty() && !std::filesystem::exists(p, ec)) {
        const std::filesystem::path parent = p.parent_path();
        // A root is its own parent; without this test the loop would not end there.
        if (parent == p) break;
        p = parent;
    }
    struct statvfs s {};
    if (p.empty() || ::statvfs(p.c_str(), &s) != 0) return -1;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize, so space reserved
    // for the superuser is left out.
    return static_cast<int64_t>(s.f_bavail) * static_cast<int64_t>(s.f_frsize);
}

long profileValue(const CxPrivateProfile& profile, const char* key) {
    // Zero is the answer when GetVal stores nothing, and callers treat it as not set.
    long v = 0;
    profile.GetVal(key, v);
    return v;
}

// The result points into the CAD's own list and must not outlive it. Null stands for a missing CAD
// or a view outside 0 to viewCount - 1.
const ViewListRecord* viewRecord(const CIASCAD* cad, int32_t view) {
    if (!cad || view < 0 || view >= cad->viewCount()) return nullptr;
    return reinterpret_cast<const ViewListRecord*>(cad->viewList().data) + view;
}

}  // namespace

CIASPlrImg::CIASPlrImg(EngineServices* engine) : engine_(engine) {}

CIASPlrImg::~CIASPlrImg() = default;

void CIASPlrImg::report(uint32_t level, int32_t code, const char* text) const {
    // Without an engine log the current CxObj is used; with neither, the message is dropped.
    CxObj* log = engine_ && engine_->getCxObj() ? engine_->getCxObj() : CxObjAPI::GetCurrentCxObj();
    if (log) log->ReportError(level, code, "%s", text);
}

// Returns false when the results path or its free space is unacceptable. True does not mean that
// collection is on: it is also returned when the settings ask for none.
bool CIASPlrImg::StartBoardTest() {
    std::lock_guard<std::mutex> lock(lock_);
    maxNumViewsToCapture = 50;
    boardTestName_.clear();
    // Stays 0 until the path has been accepted, so the early return below leaves collection off.
    numDefJointsCapture = 0;
    inspectionType_ = engine_ ? engine_->inspectionKind() : 0;
    const std::string file = enginepaths::openPath(getCalibDirectory() + "PLRIMG.CFG").string();
    const CxPrivateProfile global(file.c_str(), "Global");
    int32_t capture = 0;
    if (inspectionType_ == 5) {
        // Raised to 0 further down, so type 5 captures nothing. It also leaves
        // rememberedDirectory_ alone, so a later type 6 test can still write into the folder of
        // the test before it.
        capture = -1;
        if (engine_) engine_->setReTestOfFailingPins(true);
    } else {
        capture = static_cast<int32_t>(profileValue(global, "numDefJointsCapture"));
        if (engine_) engine_->setReTestOfFailingPins(false);
        if (inspectionType_ != 6) rememberedDirectory_.clear();
    }
    resPath.clear();
    if (capture > 0) {
        const long most = profileValue(global, "maxNumViewsToCapture");
        // Zero or negative settings fall back to 50, and larger values are cut to what an int32_t
        // can hold.
        maxNumViewsToCapture = most > 0 ? static_cast<int32_t>(std::min<long>(most, INT32_MAX)) : 50;
        const long space = profileValue(global, "minReqDiskSpace");
        minReqDiskSpace = space > 0 ? space : 20000000;
        char text[256] = {};
        global.GetVal("resPath", text, sizeof text);
        // The closing slash matters, because the board test name is appended to resPath directly.
        resPath = text[0] ? withBackslash(text) : getResRoot();
        if (!absolute(resPath)) {
            report(1, 1, notValid);
            return false;
        }
    }
    numDefJointsCapture = capture > 0 ? capture : 0;
    if (on()) {
        const int64_t available = freeSpace(resPath);
        if (available < 0) {
            report(1, 1, noAccess);
            numDefJointsCapture = 0;
            return false;
        }
        // Free space has to exceed the minimum: with the default, exactly 20000000 free bytes is
        // refused.
        if (available <= minReqDiskSpace) {
            report(1, 1, noSpace);
            numDefJointsCapture = 0;
            return false;
        }
        const CIASCAD* cad = engine_ ? engine_->getCAD() : nullptr;
        // Without a CAD there are no counters, counter() gives null for any record, and
        // CountDefect does nothing.
        sizeCounters(cad && cad->jointRecordCount > 0 ? static_cast<std::size_t>(cad->jointRecordCount) : 0);
        const CxPrivateProfile filter(file.c_str(), "filter");
        filterOnJointTypes = static_cast<int32_t>(profileValue(filter, "filterOnJointTypes"));
        // Cleared first so that families selected for an earlier board test do not persist.
        std::fill(std::begin(familySelected), std::end(familySelected), false);
        if (filterOnJointTypes > 0)
            ReadFamilyFilter(file.c_str());
        else
            filterOnJointTypes = 0;
    }
    defectList_.clear();
    viewsCaptured_ = 0;
    // Type 6 goes on using the earlier folder, so what is known about it is kept.
    if (inspectionType_ != 6) directoryMade_ = false;
    return true;
}

// The array grows but never shrinks. After 500 records, a board with 300 keeps the 500 counters,
// all zeroed, while counterCount_ makes counter() refuse 300 and above. CountDefect reads the
// array without lock_, so this must not run while joints are being counted.
void CIASPlrImg::sizeCounters(std::size_t records) {
    if (records > counterCapacity_) {
        defectCounters_.reset(new std::atomic<uint32_t>[records]);
        counterCapacity_ = records;
    }
    counterCount_ = records;
    for (std::size_t i = 0; i < counterCapacity_; ++i) defectCounters_[i].store(0);
    defectList_.reserve(records);
}

void CIASPlrImg::ReadFamilyFilter(const char* profileFile) {
    const CxPrivateProfile filter(profileFile, "filter");
    for (int32_t f = 0; f < 128; ++f) {
        const std::string name = GetAlgFamilyName(f);
        // Family numbers without a name yield this text, which must not be looked up as a profile
        // key.
        familySelected[f] = name != "<not found>" && profileValue(filter, name.c_str()) != 0;
    }
}

// Derives the board test name from the results path: D:\RES\AB12.001.RES gives AB12, as the name
// is cut at the first dot. The folder is remembered for a later type 6 test, except by types 5 and
// 6 themselves. Threads waiting in WriteImageCollection are then woken.
void CIASPlrImg::SetResultsFileName(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(lock_);
        const std::size_t slash = path.find_last_of("\\/");
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        name = name.substr(0, name.find('.'));
        if (name.size() > 255) name.resize(255);
        boardTestName_ = name;
        if (inspectionType_ != 5 && inspectionType_ != 6) rememberedDirectory_ = resPath + boardTestName_;
    }
    nameSet_.notify_all();
}

// Null for a record out of range, including the -1 that firstJointRecord returns for an unknown
// view, so callers test the pointer instead of the index.
std::atomic<uint32_t>* CIASPlrImg::counter(int64_t record) const {
    if (record < 0 || static_cast<uint64_t>(record) >= counterCount_) return nullptr;
    return &defectCounters_[static_cast<std::size_t>(record)];
}

int64_t CIASPlrImg::firstJointRecord(int32_t view) const {
    const ViewListRecord* v = viewRecord(engine_ ? engine_->getCAD() : nullptr, view);
    return v ? v->firstJoint : -1;
}

// A view of -1 means the one the calling processor is working on. In that case alone the
// processor's defective joint count and filter flag are updated; an explicit view raises just the
// joint's counter.
void CIASPlrImg::CountDefect(int32_t joint, int32_t view) {
    if (!on()) return;
    {
        std::lock_guard<std::mutex> lock(lock_);
        if (viewsCaptured_ >= maxNumViewsToCapture) return;
    }
    ViewProcessorState* vp = nullptr;
    if (view == -1) {
        vp = engine_ ? engine_->processorState(engine_->getViewProcIdx()) : nullptr;
        if (!vp) return;
        view = vp->currentView;
    }
    const int64_t first = firstJointRecord(view);
    std::atomic<uint32_t>* c = first >= 0 && joint >= 0 ? counter(first + joint) : nullptr;
    if (!c) return;
    // fetch_add returns the old value, so one call alone sees a count of 0, even with several
    // threads. Three defects on one joint bring its counter to 3 but add 1 to numDefectiveJoints.
    const uint32_t before = c->fetch_add(1);
    if (vp && (before & countBits) == 0) {
        ++vp->numDefectiveJoints;
        const int32_t family = vp->currentFamily;
        // One defective joint of a selected family is enough: the flag then stays set for the rest
        // of the view.
        if (filterOnJointTypes > 0 && !vp->plrFilterFlag && family >= 0 && family < 128 && familySelected[family])
            vp->plrFilterFlag = true;
    }
}

// The caller must hold lock_. Type 6 gets the folder of the earlier test, other types the one
// named after this test.
std::string CIASPlrImg::imageDirectoryLocked() const {
    return inspectionType_ == 6 ? rememberedDirectory_ : resPath + boardTestName_;
}

// The caller must hold lock_. The folder is made when first needed, and directoryMade_ spares
// later views the file system work.
bool CIASPlrImg::makeDirectoryLocked() {
    if (directoryMade_) return true;
    if (inspectionType_ == 6) {
        // The folder of the previous test; there is none to write into.
        if (!rememberedDirectory_.empty()) return true;
        turnOff();
        report(1, 1, noDirectory);
        return false;
    }
    std::error_code ec;
    const std::filesystem::path folder = enginepaths::newFolderPath(imageDirectoryLocked());
    std::filesystem::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so the outcome is judged
    // by the error code and by what is on disk.
    if (ec || !std::filesystem::is_directory(folder)) {
        turnOff();
        report(1, ec ? ec.value() : 1, noDirectory);
        return false;
    }
    directoryMade_ = true;
    return true;
}

// Takes lock_, which is not recursive, so it must not be called with the lock held. A null file
// name gives the folder with a closing backslash.
void CIASPlrImg::MakePath(const char* fileName, std::string& out) const {
    std::lock_guard<std::mutex> lock(lock_);
    out = imageDirectoryLocked() + "\\" + (fileName ? fileName : "");
}

// Saves all slices of the calling processor's current view if it has enough defective joints and
// passes the family filter. Type 6 skips the joint threshold but not the filter.
void CIASPlrImg::WriteImageCollection() {
    if (!on() || !engine_) return;
    ViewProcessorState* vp = engine_->processorState(engine_->getViewProcIdx());
    if (!vp) return;
    const int32_t v = vp->currentView;
    std::unique_lock<std::mutex> lock(lock_);
    if (viewsCaptured_ >= maxNumViewsToCapture) return;
    if (inspectionType_ != 6 && vp->numDefectiveJoints < numDefJointsCapture.load()) return;
    if (filterOnJointTypes > 0 && !vp->plrFilterFlag) return;
    // Claimed under the same lock as the limit test and before the wait, which releases the lock.
    // With 49 of 50 views taken, two processors therefore cannot both get the last place. A view
    // that fails later still uses up its place.
    ++viewsCaptured_;
    // Defects can be found before the results file is named. The wait gives up lock_ meanwhile, so
    // SetResultsFileName can get in; after nameWaitMs the view is skipped without a report.
    if (!nameSet_.wait_for(lock, std::chrono::milliseconds(nameWaitMs), [this] { return !boardTestName_.empty(); }))
        return;
    if (!makeDirectoryLocked()) return;
    const std::string folder = imageDirectoryLocked();
    // Released before the images are written, so that counting on other threads does not wait for
    // the disk. The folder was copied for this reason.
    lock.unlock();

    CIASCAD* cad = engine_->getCAD();
    const ViewListRecord* record = viewRecord(cad, v);
    CImgBufCtrl* buffers = engine_->getImgCtrl();
    const int32_t slices = record ? record->sliceCount : 0;
    for (int32_t s = 0; s < slices; ++s) {
        const int32_t index = buffers ? buffers->FindBuf(v, s, 0) : -1;
        CImgBuf* image = index >= 0 ? buffers->GetCImgPtr(index, 0) : nullptr;
        if (!image) {
            turnOff();
            report(1, 1, noImage);
            return;
        }
        char name[64];
        // Board 3, view 17, slice 2 becomes 03001702.TIF. The widths are minimums, so larger
        // numbers lengthen the name.
        std::snprintf(name, sizeof name, "%02d%04d%02d.TIF", static_cast<int>(cad->boardNumber), static_cast<int>(v),
                      static_cast<int>(s));
        const std::string path = enginepaths::newFilePath(folder + "\\" + name).string();
        if (const int32_t result = image->SaveTIF(path.c_str(), 1); result != 0) {
            turnOff();
            report(1, result, noSave);
            return;
        }
    }
    // Reached when every slice has been saved. The flag sits on the counter of the view's first
    // joint and leaves its defect count unchanged.
    if (std::atomic<uint32_t>* c = counter(record ? record->firstJoint : -1)) c->fetch_or(dueBit);
    engine_->addPlrSavedView(v);
}

// Returns 0 on success, shortWrite for an incomplete write, and otherwise errno, or 1 if errno was
// not set. It is cleared beforehand so that an older error is not reported as this one.
int32_t CIASPlrImg::writeRecordFile(const std::string& enginePath, const void* data, std::size_t length) {
    const std::string path = enginepaths::newFilePath(enginePath).string();
    CxFile file(path.c_str(), 0, 0, 0, 0);
    errno = 0;
    if (file.CreateAlways() != 0) return errno ? errno : 1;
    uint32_t written = 0;
    file.Write(data, static_cast<uint32_t>(length), &written);
    const bool closed = file.Close() == 0;
    if (written != length) return shortWrite;
    return closed ? 0 : (errno ? errno : 1);
}

// Does nothing unless the view's due flag is set. Must be called without lock_, which MakePath
// takes.
void CIASPlrImg::WriteViewDefectInfo(int32_t view) {
    if (!on() || !engine_) return;
    const CIASCAD* cad = engine_->getCAD();
    const ViewListRecord* record = viewRecord(cad, view);
    std::atomic<uint32_t>* first = counter(record ? record->firstJoint : -1);
    if (!first || (first->load() & dueBit) == 0) return;
    const int64_t joints = record->jointCount;
    int32_t code = 0;
    // Both the counters and the CAD's joint data have to cover the view's whole range before it is
    // used: first joint 100 with 20 joints needs at least 120 of each.
    if (joints < 0 || static_cast<uint64_t>(record->firstJoint + joints) > counterCount_ ||
        static_cast<std::size_t>(record->firstJoint + joints) * sizeof(JointListRecord) > cad->joints().size)
        code = 1;
    std::string path;
    char name[32];
    if (code == 0) {
        std::snprintf(name, sizeof name, "V%07d.PLR", static_cast<int>(view));
        MakePath(name, path);
        // The V file holds the single view record and the J file the view's joint records, both as
        // they lie in memory, so their layout follows the two structures.
        code = writeRecordFile(path, record, sizeof(ViewListRecord));
    }
    if (code == 0) {
        std::snprintf(name, sizeof name, "J%07d.PLR", static_cast<int>(view));
        MakePath(name, path);
        const auto* jointRecords = reinterpret_cast<const JointListRecord*>(cad->joints().data) + record->firstJoint;
        code = writeRecordFile(path, jointRecords, static_cast<std::size_t>(joints) * sizeof(JointListRecord));
    }
    if (code != 0) {
        turnOff();
        report(1, code, noInfo);
        return;
    }
    // Cleared before the counts are read below; otherwise a first joint without defects would have
    // a nonzero value and be listed. A second call for the view also finds nothing due.
    first->fetch_and(~dueBit);
    const auto* jointRecords = reinterpret_cast<const JointListRecord*>(cad->joints().data) + record->firstJoint;
    std::lock_guard<std::mutex> lock(lock_);
    for (int32_t i = 0; i < joints; ++i) {
        const uint32_t n = counter(record->firstJoint + i)->load();
        // Joints without defects are left out. The second value is the joint's position within the
        // view, not its record number.
        if (n != 0) defectList_.push_back({view, i, jointRecords[i].sortedJointNumber, static_cast<int32_t>(n)});
    }
}

// Makes a view due for its record files without saving images. If the folder cannot be provided
// the flag stays unset, and WriteViewDefectInfo then skips the view.
void CIASPlrImg::MarkViewForDefectInfo(int32_t view) {
    std::lock_guard<std::mutex> lock(lock_);
    if (!on()) return;
    if (!makeDirectoryLocked()) return;
    if (std::atomic<uint32_t>* c = counter(firstJointRecord(view))) c->fetch_or(dueBit);
}

void CIASPlrImg::WriteDelayedDefectViews() {
    if (!engine_) return;
    for (int32_t view : engine_->getViewsWithDelayedDefects()) {
        MarkViewForDefectInfo(view);
        WriteViewDefectInfo(view);
    }
}

// The delayed views come first because they add to the list. It is then copied, since MakePath
// needs lock_ and the file should not be written under it. With no items, no file is created.
void CIASPlrImg::FinishBoardTest() {
    WriteDelayedDefectViews();
    std::vector<DefectItem> items;
    {
        std::lock_guard<std::mutex> lock(lock_);
        items = defectList_;
    }
    if (items.empty()) return;
    std::string bytes;
    bytes.reserve(items.size() * 16);
    // Four 32-bit values per item, lowest byte first on any host, make 16 bytes. View 258 is 0x102
    // and is stored as 02 01 00 00.
    for (const DefectItem& d : items)
        for (int32_t value : {d.view, d.joint, d.sortedJoint, d.defects})
            for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * k)) & 0xFF));
    std::string path;
    MakePath("DEFLIST.PLR", path);
    // A failure here is reported with level 0, where the other reports pass 1, and does not turn
    // collection off.
    if (const int32_t code = writeRecordFile(path, bytes.data(), bytes.size()); code != 0) report(0, code, noList);
}

std::string CIASPlrImg::boardTestName() const {
    std::lock_guard<std::mutex> lock(lock_);
    return boardTestName_;
}

std::string CIASPlrImg::imageDirectory() const {
    std::lock_guard<std::mutex> lock(lock_);
    return imageDirectoryLocked();
}

int32_t CIASPlrImg::viewsCaptured() const {
    std::lock_guard<std::mutex> lock(lock_);
    return viewsCaptured_;
}

// Gives the raw value, which includes the due flag while that is set, and 0 for a record out of
// range.
uint32_t CIASPlrImg::defectCounter(int32_t record) const {
    const std::atomic<uint32_t>* c = counter(record);
    return c ? c->load() : 0;
}

// Returns a copy, so the caller can go through it while other threads extend the list.
std::vector<CIASPlrImg::DefectItem> CIASPlrImg::defectList() const {
    std::lock_guard<std::mutex> lock(lock_);
    return defectList_;
}

// Returns 1 while a positive joint threshold is set, and 0 otherwise or when there is no engine or
// collector.
extern "C" int32_t SYS_PLRImageCollectionMode() {
    EngineServices* engine = engineServices();
    CIASPlrImg* plr = engine ? engine->getPlrImg() : nullptr;
    return plr && plr->numDefJointsCapture.load() > 0 ? 1 : 0;
}

// Takes no view number: WriteImageCollection finds the view through the calling thread's
// processor, so the call belongs on the thread that is processing it.
extern "C" void SYS_WritePLRImageCollection() {
    EngineServices* engine = engineServices();
    if (CIASPlrImg* plr = engine ? engine->getPlrImg() : nullptr) plr->WriteImageCollection();
}
