#pragma once
// The image manager "IMGMGR" of the machine, in the process: it serves the
// images of views from a folder into the machine's image-buffer table
// (framestore's ImageBufferStore, which it makes). Each image is a binary PGM
// file "v<view>_s<slice>.pgm", its grey values scaled from the file's maxval
// to the frame's 0 to 255; an optional "offsets.txt" holds lines
// "<view> <slice> <x nm> <y nm>" (blank lines and "#" comments allowed) giving
// an image's offsets, 0 otherwise. A wait for slice -1 serves the view's one
// file (the lowest slice found) and records its slice in the buffer's entry.
//
// Test switches: `withhold` keeps a wait for an image blocked until the image
// is given free or the image control is reset with mode 2, which wakes every
// blocked wait (and fails later ones until a reset with mode 0) with a
// non-zero status. Waits, releases and errors are counted and kept.
//
// Images read for waits are kept in a cache of at most `cacheBytes` (64 MiB
// unless given; the least recently served image goes first), so the
// process's memory does not grow with the board; an image that has left the
// cache is read from its file again. Images read by preload() stay until
// forgetImages().
// Thread-safe.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machipc/IMGMGR_IMAGE_WAIT.h"
#include "sysframe/CxObjServer.h"

class ImageBufferStore;

class ImgMgrServer : public CxObjServer {
public:
    static constexpr int32_t errNoImage = static_cast<int32_t>(0xFFF10001u);
    static constexpr int32_t errAborted = static_cast<int32_t>(0xFFF10002u);
    static constexpr int32_t errBadBuffer = static_cast<int32_t>(0xFFF10003u);

    // Makes the process's image-buffer table of `bufferCount` frames of the size given.
    // Throws compat::Error naming the file and line for a malformed offsets.txt.
    static constexpr std::size_t defaultCacheBytes = std::size_t{64} << 20;

    ImgMgrServer(std::filesystem::path folder, int32_t bufferCount, int32_t frameWidth, int32_t frameHeight,
                 std::size_t cacheBytes = defaultCacheBytes);
    ~ImgMgrServer() override;

    int32_t waitForImage(const IMGMGR_IMAGE_WAIT& request, int32_t& bufferIndex);
    int32_t releaseBuf(int32_t bufferIndex);
    int32_t resetImgCtrl(int32_t mode);

    void withhold(int32_t view, int32_t slice, bool on);
    // Reads every image of the folder now, so later waits copy from memory.
    void preload();
    // Forgets the images read so far: later waits read the files again (a new board's images).
    void forgetImages();

    int32_t waits() const;
    int32_t releases() const;
    int32_t held() const;
    // Bytes of pixels the cache holds (preloaded images included).
    std::size_t cachedBytes() const;
    std::vector<std::string> errors() const;
    std::shared_ptr<ImageBufferStore> store() const { return store_; }

private:
    struct Image {
        int32_t slice = 0;
        std::vector<float> pixels;
        int32_t xOffsetNm = 0;
        int32_t yOffsetNm = 0;
    };
    using Key = std::pair<int32_t, int32_t>;
    struct Cached {
        std::shared_ptr<const Image> image;
        bool pinned = false;                // preloaded: never evicted
        std::list<Key>::iterator recent;    // in recent_ unless pinned
    };
    void readOffsets();
    // Keeps `img` and evicts the least recently served images beyond the limit; an image
    // already kept (served again, or read twice while the lock was let go) stays and
    // becomes the most recent, pinned when asked. Returns the image kept.
    std::shared_ptr<const Image> keep(const Key& key, std::shared_ptr<const Image> img, bool pinned);
    // The image of (view, slice) from the cache or its file; false with an error recorded.
    // `pin` keeps it beyond the limit (preload).
    bool image(int32_t view, int32_t slice, std::shared_ptr<const Image>& out, std::unique_lock<std::mutex>& lock,
               bool pin = false);
    std::filesystem::path fileOf(int32_t view, int32_t slice) const;
    int32_t lowestSlice(int32_t view) const;
    void error(const std::string& text);

    std::filesystem::path folder_;
    int32_t width_;
    int32_t height_;
    std::shared_ptr<ImageBufferStore> store_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool aborted_ = false;
    std::set<std::pair<int32_t, int32_t>> withheld_;
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> offsets_;
    std::map<Key, Cached> cache_;
    std::list<Key> recent_;  // unpinned images, most recently served first
    std::size_t cacheLimit_;
    std::size_t cachedBytes_ = 0;
    int32_t waits_ = 0;
    int32_t releases_ = 0;
    std::vector<std::string> errors_;
};
