/*
 * Serves image waits by taking an image from the cache or its file and copying it into a claimed
 * buffer of the image-buffer table. A wait passes two gates on the same condition variable: first
 * the image must not be withheld, then a buffer must be free. Releases, resets and changes of the
 * withheld set wake the waiters, which then test their gate again. One mutex guards the cache,
 * counters and errors, and it is let go while a file is read. A buffer stays claimed until it is
 * released or a reset frees them all.
 */
#include "machipc/ImgMgrServer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "compat/Error.h"
#include "framestore/ImageBufferStore.h"
#include "machipc/PgmFile.h"
#include "sysframe/CxLog.h"

ImgMgrServer::ImgMgrServer(std::filesystem::path folder, int32_t bufferCount, int32_t frameWidth, int32_t frameHeight,
                           std::size_t cacheBytes)
    : CxObjServer("IMGMGR"), folder_(std::move(folder)), width_(frameWidth), height_(frameHeight),
      cacheLimit_(cacheBytes) {
    // Runs before the table is made, so a malformed offsets file throws without having touched the
    // process's image-buffer table.
    readOffsets();
    store_ = ImageBufferStore::create(bufferCount, frameWidth, frameHeight);
}

ImgMgrServer::~ImgMgrServer() {
    // Tears the table down only while it is still the process's current one; a table that has
    // taken its place is left alone.
    if (ImageBufferStore::instance() == store_) ImageBufferStore::destroy();
}

void ImgMgrServer::readOffsets() {
    const auto file = folder_ / "offsets.txt";
    std::ifstream in(file);
    // The file is optional: without it the map stays empty and images keep offsets of 0.
    if (!in) return;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ss(line);
        long view, slice, x, y;
        std::string extra;
        // Exactly four numbers are accepted. "3 0 1500 -200" gives view 3, slice 0 the offsets
        // 1500 and -200; a fifth word, even a trailing "#" remark, is an error.
        if (!(ss >> view >> slice >> x >> y) || (ss >> extra))
            throw compat::Error(compat::err::InvalidArgument, "ImgMgrServer",
                                file.string() + " line " + std::to_string(lineNo) +
                                    ": expected \"<view> <slice> <x nm> <y nm>\"");
        // A later line for the same view and slice replaces the earlier one.
        offsets_[{static_cast<int32_t>(view), static_cast<int32_t>(slice)}] = {static_cast<int32_t>(x),
                                                                              static_cast<int32_t>(y)};
    }
}

std::filesystem::path ImgMgrServer::fileOf(int32_t view, int32_t slice) const {
    return folder_ / ("v" + std::to_string(view) + "_s" + std::to_string(slice) + ".pgm");
}

// Compares slices as numbers, not as names: with "v3_s12.pgm" and "v3_s4.pgm" the answer for view
// 3 is 4. Returns -1 when nothing matches or the folder cannot be listed.
int32_t ImgMgrServer::lowestSlice(int32_t view) const {
    const std::regex pattern("v" + std::to_string(view) + "_s([0-9]+)\\.pgm");
    int32_t best = -1;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
        std::smatch m;
        std::string name = e.path().filename().string();
        if (!std::regex_match(name, m, pattern)) continue;
        int32_t s = static_cast<int32_t>(std::stol(m[1].str()));
        if (best < 0 || s < best) best = s;
    }
    return best;
}

// Call with mutex_ held, since it appends to errors_. The same text also goes to the system log.
void ImgMgrServer::error(const std::string& text) {
    errors_.push_back(text);
    CxLogEntry e;
    e.level = 1;
    e.code = 1;
    e.error = true;
    e.source = "IMGMGR:IMGMGR";
    e.text = text;
    CxLog::add(std::move(e));
}

namespace {
// The grey levels of the system frame.
constexpr int32_t frameLevels = 255;
}  // namespace

// Enter with `lock` held; it is held again on return, whether the image was found or not. In
// between it may be let go, so callers must not rely on state they tested before the call.
bool ImgMgrServer::image(int32_t view, int32_t slice, std::shared_ptr<const Image>& out,
                         std::unique_lock<std::mutex>& lock, bool pin) {
    if (slice < 0) {
        // From here on the real slice number is used, so a wait for slice -1 shares its cache
        // entry with a wait that names the slice.
        slice = lowestSlice(view);
        if (slice < 0) {
            error("No image file of view " + std::to_string(view) + " in " + folder_.string());
            return false;
        }
    }
    auto it = cache_.find({view, slice});
    if (it != cache_.end()) {
        // The entry exists, so no new image is passed; the call just refreshes its place in the
        // order or pins it.
        out = keep(it->first, nullptr, pin);
        return true;
    }
    const auto file = fileOf(view, slice);
    // Reading without the lock lets releases, resets and other waits go on meanwhile. Two threads
    // may then read the same file; keep() settles on the first one stored.
    lock.unlock();
    PgmFile pgm;
    std::string err;
    bool ok = PgmFile::read(file, pgm, err);
    // Must match the frame exactly, because waitForImage copies all of the image's pixels into a
    // buffer of that size.
    if (ok && (pgm.width != width_ || pgm.height != height_)) {
        err = "Image file " + file.string() + " is " + std::to_string(pgm.width) + " x " + std::to_string(pgm.height) +
              ", the frame size is " + std::to_string(width_) + " x " + std::to_string(height_);
        ok = false;
    }
    lock.lock();
    if (!ok) {
        error(err);
        return false;
    }
    // The frame holds 8-bit grey levels: a 12- or 16-bit file (or one of fewer levels) is scaled to them.
    if (pgm.maxval != frameLevels) {
        // With maxval 4095, a grey value of 4095 becomes 255 and 2048 becomes about 127.53;
        // fractions are kept.
        const double scale = static_cast<double>(frameLevels) / pgm.maxval;
        for (float& v : pgm.pixels) v = static_cast<float>(v * scale);
    }
    auto img = std::make_shared<Image>();
    img->slice = slice;
    img->pixels = std::move(pgm.pixels);
    auto off = offsets_.find({view, slice});
    if (off != offsets_.end()) {
        img->xOffsetNm = off->second.first;
        img->yOffsetNm = off->second.second;
    }
    out = keep({view, slice}, std::move(img), pin);
    return true;
}

std::shared_ptr<const ImgMgrServer::Image> ImgMgrServer::keep(const Key& key, std::shared_ptr<const Image> img,
                                                              bool pinned) {
    const auto [it, added] = cache_.try_emplace(key);
    Cached& c = it->second;
    if (!added) {
        // A pinned entry has no place in recent_, so its `recent` iterator must not be used.
        if (c.pinned) return c.image;
        if (pinned) {
            // Leaving the list is what exempts the image from eviction; its bytes were counted
            // when it was first stored.
            recent_.erase(c.recent);
            c.pinned = true;
        } else {
            // Splicing moves the node without copying it, so the stored iterator stays valid.
            recent_.splice(recent_.begin(), recent_, c.recent);
        }
        return c.image;
    }
    c.image = std::move(img);
    c.pinned = pinned;
    // Pinned images count towards the limit as well. A 512 x 512 frame takes 1 MiB as floats, so
    // 64 such images just fit the default.
    cachedBytes_ += c.image->pixels.size() * sizeof(float);
    if (!pinned) c.recent = recent_.insert(recent_.begin(), key);
    // The newest image stays even when it alone is over the limit: the wait copies from it.
    while (cachedBytes_ > cacheLimit_ && recent_.size() > 1) {
        // The size has to be taken off before the entry is erased. A wait still holding the
        // evicted image keeps it alive through its shared pointer.
        const auto old = cache_.find(recent_.back());
        cachedBytes_ -= old->second.image->pixels.size() * sizeof(float);
        cache_.erase(old);
        recent_.pop_back();
    }
    return c.image;
}

// Map, order list and byte count are emptied together, since each describes the others. The
// offsets read at construction stay.
void ImgMgrServer::forgetImages() {
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.clear();
    recent_.clear();
    cachedBytes_ = 0;
}

std::size_t ImgMgrServer::cachedBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cachedBytes_;
}

void ImgMgrServer::preload() {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::regex pattern("v([0-9]+)_s([0-9]+)\\.pgm");
    std::vector<std::pair<int32_t, int32_t>> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
        std::smatch m;
        std::string name = e.path().filename().string();
        if (std::regex_match(name, m, pattern))
            found.emplace_back(static_cast<int32_t>(std::stol(m[1].str())), static_cast<int32_t>(std::stol(m[2].str())));
    }
    for (const auto& [view, slice] : found) {
        std::shared_ptr<const Image> img;
        // The result is ignored on purpose of the loop going on: a bad file leaves an entry in the
        // errors and the remaining files are still read.
        image(view, slice, img, lock, true);
    }
}

int32_t ImgMgrServer::waitForImage(const IMGMGR_IMAGE_WAIT& request, int32_t& bufferIndex) {
    bufferIndex = -1;
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted before blocking, so waits() already includes a wait that is still held back.
    ++waits_;
    changed_.wait(lock, [&] {
        // An entry with slice -1 holds back every wait of the view. The reverse does not hold:
        // withholding slice 0 does not stop a wait that asks for slice -1.
        return aborted_ || (withheld_.count({request.view, request.slice}) == 0 && withheld_.count({request.view, -1}) == 0);
    });
    if (aborted_) return errAborted;
    std::shared_ptr<const Image> img;
    if (!image(request.view, request.slice, img, lock)) return errNoImage;
    int32_t index = -1;
    // The test itself claims the buffer, so finding and taking it happen under one hold of the
    // lock. On an abort the claim is skipped and index stays -1. The slice passed is the one
    // really served, never -1.
    changed_.wait(lock, [&] { return aborted_ || (index = store_->claim(request.view, img->slice)) >= 0; });
    if (index < 0) return errAborted;
    CImgBuf* buf = store_->buffer(index);
    // Still under the lock, so a reset cannot free the buffer during the copy.
    std::memcpy(buf->pixels(), img->pixels.data(), img->pixels.size() * sizeof(float));
    CImgBufPrvHdr* h = buf->header();
    h->xOffsetNm = img->xOffsetNm;
    h->yOffsetNm = img->yOffsetNm;
    h->keepMark = 0;
    h->flags = 0;
    bufferIndex = index;
    return 0;
}

int32_t ImgMgrServer::releaseBuf(int32_t bufferIndex) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A refused release is neither counted nor announced; a successful one wakes the waits that
    // need a free buffer.
    if (!store_->release(bufferIndex)) return errBadBuffer;
    ++releases_;
    changed_.notify_all();
    return 0;
}

int32_t ImgMgrServer::resetImgCtrl(int32_t mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Mode 2 aborts but leaves claimed buffers claimed. Any other mode ends the abort and frees
    // every buffer, so holders must no longer use theirs.
    if (mode == 2) {
        aborted_ = true;
    } else {
        aborted_ = false;
        store_->releaseAll();
    }
    changed_.notify_all();
    return 0;
}

// The pairs form a set, so withholding twice is undone by one call with `on` false. A wait that
// has already passed the first gate is not stopped.
void ImgMgrServer::withhold(int32_t view, int32_t slice, bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (on)
        withheld_.insert({view, slice});
    else
        withheld_.erase({view, slice});
    changed_.notify_all();
}

int32_t ImgMgrServer::waits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waits_;
}

int32_t ImgMgrServer::releases() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return releases_;
}

int32_t ImgMgrServer::held() const { return store_->usedCount(); }

std::vector<std::string> ImgMgrServer::errors() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
}
