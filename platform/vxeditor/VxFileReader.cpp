#include "vxeditor/VxFileReader.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "vxeditor/VxFileWriter.h"

namespace vxeditor {

namespace {

// Sections in the order the file holds them.
enum Phase { Start, Version, Unit, Next, Keywords, Layers, Widths, Geometries, Files, Ended };

struct InsertRef {
    int32_t position;
    int16_t holder;
    int16_t inserted;
    uint32_t line;
};

// Every line the parser sees is followed by at least this many readable
// bytes, so that a field can be read a word at a time past the line's end.
constexpr std::size_t Pad = 16;

constexpr uint64_t Ones = 0x0101010101010101ull;
constexpr uint64_t Highs = 0x8080808080808080ull;

// The eight bytes at p, the first in the lowest byte.
inline uint64_t load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

// The low n bytes (1 to 8) of a word.
constexpr uint64_t lowBytes(std::size_t n) { return ~0ull >> (64 - 8 * n); }

// 0x80 in each byte of w that is zero, nothing elsewhere.
inline uint64_t zeroBytes(uint64_t w) { return ~(((w & ~Highs) + ~Highs) | w | ~Highs); }

// The index of the lowest set bit; 63 for none.
inline unsigned lowestBit(uint64_t m) { return static_cast<unsigned>(__builtin_ctzll(m | 1ull << 63)); }

// 0x80 in each byte of x (a word of bytes less '0') that is no digit; exact up
// to the first such byte.
inline uint64_t nonDigits(uint64_t x) { return ((x + Ones * 0x76) | x) & Highs; }

// The value of a word of eight digit values, the first in the lowest byte.
inline uint64_t eightDigits(uint64_t x) {
    x = x * 10 + (x >> 8);
    return (((x & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
            (((x >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
}

// A field name and the blank behind it, as one or two words to compare with
// the text. A line's end never matches a name or a blank, so a match lies
// inside the line.
template <std::size_t N>
struct FieldName {
    static_assert(N >= 2 && N <= 16, "field names of up to 15 letters");
    static constexpr std::size_t length = N;  // with the blank
    uint64_t first = 0, second = 0;
    consteval FieldName(const char (&name)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            const auto c = static_cast<uint64_t>(static_cast<unsigned char>(i + 1 < N ? name[i] : ' '));
            if (i < 8) first |= c << (8 * i);
            else second |= c << (8 * (i - 8));
        }
    }
    bool at(const char* p) const {
        if constexpr (N <= 8) return (load8(p) & lowBytes(N)) == first;
        else return load8(p) == first && (load8(p + 8) & lowBytes(N - 8)) == second;
    }
};

// A field ends at p: at a blank followed by more (p moves past it), or at the line's end.
[[gnu::always_inline]] inline bool fieldEndsAt(const char*& p, const char* end) {
    if (*p != ' ') return p == end;
    if (p + 1 == end) return false;
    ++p;
    return true;
}

// Up to 18 decimal digits, maybe after a minus, that end the field at p,
// where a blank that ends a field is followed by more; p moves past the blank.
// Pad readable bytes follow the line.
[[gnu::always_inline]] inline bool digitsAt(const char*& at, const char* end, uint64_t& value, bool& negative) {
    // Locals throughout: a store through a char pointer could alias anything.
    // The line is followed by a CR or LF, which ends any run of digits.
    const char* p = at;
    const bool minus = *p == '-';
    p += minus;
    unsigned d = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
    if (d > 9) return false;
    if (p[1] == ' ' && p + 2 != end) {  // one digit and more fields: the commonest case
        at = p + 2;
        value = d;
        negative = minus;
        return true;
    }
    // Up to seven digits in one word, without a test per digit.
    uint64_t x = load8(p) ^ (Ones * '0');
    if (const uint64_t stop = nonDigits(x)) [[likely]] {
        const unsigned n = lowestBit(stop) >> 3;
        p += n;
        if (!fieldEndsAt(p, end)) return false;
        at = p;
        value = eightDigits(x << (64 - 8 * n));
        negative = minus;
        return true;
    }
    const char* const digits = p;
    uint64_t u = d;
    while ((d = static_cast<unsigned>(static_cast<unsigned char>(*++p)) - '0') <= 9) u = u * 10 + d;
    if (p - digits > 18 || !fieldEndsAt(p, end)) return false;
    at = p;
    value = u;
    negative = minus;
    return true;
}

// The fields of one line as the writer writes them, read with a cursor that
// stays in a register: names as given, numbers of up to 18 digits or in
// from_chars' form, texts without a backslash. Each step answers false for
// anything else, and the caller then takes the long way, which words the fault.
class QuickFields {
public:
    QuickFields(const char* p, const char* end) : p_(p), end_(end) {}

    template <FieldName Name>
    [[gnu::always_inline]] bool name() {
        if (!Name.at(p_)) return false;
        p_ += decltype(Name)::length;
        return true;
    }
    [[gnu::always_inline]] bool whole(int64_t lo, int64_t hi, int64_t& v) {
        uint64_t u;
        bool negative;
        if (!digitsAt(p_, end_, u, negative)) return false;
        v = negative ? -static_cast<int64_t>(u) : static_cast<int64_t>(u);
        return v >= lo && v <= hi;
    }
    template <class T>
    [[gnu::always_inline]] bool whole(T& out) {
        int64_t v;
        if (!whole(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    [[gnu::always_inline]] bool real(double& v) {
        uint64_t u;
        bool negative;
        if (digitsAt(p_, end_, u, negative)) {
            const auto d = static_cast<double>(static_cast<int64_t>(u));
            v = negative ? -d : d;
            return true;
        }
        const char* const b = p_;
        const char* e = b;
        while (e != end_ && *e != ' ') ++e;
        if (e == b || (e != end_ && e + 1 == end_)) return false;
        const auto r = std::from_chars(b, e, v, std::chars_format::general);
        if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
        p_ = e + (e != end_);
        return true;
    }
    // A quoted text followed by more fields.
    [[gnu::always_inline]] bool text(std::string_view& out) {
        if (*p_ != '"') return false;
        const char* const b = p_ + 1;
        const char* q = b;
        for (;; q += 8) {
            if (q >= end_) return false;
            if (const uint64_t hit = zeroBytes(load8(q) ^ (Ones * '"')) | zeroBytes(load8(q) ^ (Ones * '\\'))) {
                q += lowestBit(hit) >> 3;
                break;
            }
        }
        if (q + 2 >= end_ || *q != '"' || q[1] != ' ' || static_cast<std::size_t>(q - b) > VxDocument::MaxText) return false;
        out = std::string_view(b, static_cast<std::size_t>(q - b));
        p_ = q + 2;
        return true;
    }
    bool atEnd() const { return p_ == end_; }

private:
    const char* p_;
    const char* const end_;
};

// A record word against a literal, without a call for the comparison.
template <std::size_t N>
bool is(std::string_view word, const char (&literal)[N]) {
    return word.size() == N - 1 && std::memcmp(word.data(), literal, N - 1) == 0;
}

// A text as the file has it, when it is no UTF-8, is in the program's code
// page (Windows-1252): made UTF-8, so a write puts it back as the same characters.
void fromFileText(std::string& text) {
    if (!compat::isValidUtf8(text)) text = compat::decodeWindows1252(text);
}

// ASCII, or UTF-8 that fromFileText keeps as it stands.
bool isPlainFileText(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return compat::isValidUtf8(text);
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
#define VX_REGIONS_WATCHED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_REGIONS_WATCHED 1
#endif
#endif
#if defined(VX_REGIONS_WATCHED)
#include <sanitizer/asan_interface.h>
#endif

// Under the address sanitizer a region given back is marked unusable, so that
// a stale entity is still caught.
inline void regionInUse(void* p, std::size_t n, bool inUse) {
#if defined(VX_REGIONS_WATCHED)
    if (inUse) ASAN_UNPOISON_MEMORY_REGION(p, n);
    else ASAN_POISON_MEMORY_REGION(p, n);
#else
    (void)p, (void)n, (void)inUse;
#endif
}

// Memory for the entities of a large file in 2 MB regions, each on its own
// boundary and advised to be backed by one huge page: a large board then
// costs a few page faults instead of thousands. Regions a document gave back
// serve the next one, up to a bound.
class Regions {
public:
    static constexpr std::size_t Size = 2u << 20;

    static bool available() {
#if defined(__linux__)
        return true;
#else
        return false;
#endif
    }
    static void* take() {
#if defined(__linux__)
        Regions& r = instance();
        {
            std::lock_guard<std::mutex> lock(r.mutex_);
            if (!r.free_.empty()) {
                void* p = r.free_.back();
                r.free_.pop_back();
                regionInUse(p, Size, true);
                return p;
            }
        }
        // Twice the size, then the ends cut off so that the rest starts on a boundary.
        void* p = ::mmap(nullptr, 2 * Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t start = (at + Size - 1) & ~(Size - 1);
        if (start > at) ::munmap(p, start - at);
        if (start + Size < at + 2 * Size) ::munmap(reinterpret_cast<void*>(start + Size), at + 2 * Size - start - Size);
        ::madvise(reinterpret_cast<void*>(start), Size, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(start);
#else
        throw std::bad_alloc();
#endif
    }
    static void give(void* p) {
#if defined(__linux__)
        Regions& r = instance();
        {
            std::lock_guard<std::mutex> lock(r.mutex_);
            if (r.free_.size() < Kept) {
                regionInUse(p, Size, false);
                r.free_.push_back(p);
                return;
            }
        }
        ::munmap(p, Size);
#else
        (void)p;
#endif
    }

private:
    static constexpr std::size_t Kept = 16;
    // Never destroyed: documents may go after the program's other statics.
    static Regions& instance() {
        static Regions* r = new Regions;
        return *r;
    }
    std::mutex mutex_;
    std::vector<void*> free_;
};

// Entities are made in blocks, one allocation for many records, and each is
// built only when it is taken, so that its memory is written once and while
// it is at hand.
class EntityBlock {
public:
    // A block of `capacity` entities on the heap.
    explicit EntityBlock(std::size_t capacity) : items_(std::allocator<VxEntity>().allocate(capacity)), capacity_(capacity) {}
    // A block filling one region.
    struct Region {};
    explicit EntityBlock(Region) : items_(static_cast<VxEntity*>(Regions::take())), capacity_(Regions::Size / sizeof(VxEntity)), region_(true) {}
    EntityBlock(const EntityBlock&) = delete;
    EntityBlock& operator=(const EntityBlock&) = delete;
    ~EntityBlock() {
        std::destroy_n(items_, used_);
        if (region_) Regions::give(items_);
        else std::allocator<VxEntity>().deallocate(items_, capacity_);
    }
    bool full() const { return used_ == capacity_; }
    VxEntity* take() {
        // Default-initialised: the members take their initialisers, without zeroing the whole record first.
        VxEntity* e = ::new (static_cast<void*>(items_ + used_)) VxEntity;
        ++used_;
        return e;
    }

private:
    VxEntity* items_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    bool region_ = false;
};

class Parser {
public:
    // Both read their input a chunk at a time into a buffer with room behind its end.
    Parser(std::string_view text, std::string file, VxDocument& doc)
        : total_(text.size()), text_(text.data()), unread_(text.size()), file_(std::move(file)), doc_(doc) {}
    // Reads `size` bytes of `in`.
    Parser(std::istream& in, std::uintmax_t size, std::string file, VxDocument& doc)
        : total_(size), in_(&in), unread_(size), file_(std::move(file)), doc_(doc) {}

    void run();

private:
    // ---- lines and fields ----
    bool nextLine();
    void refill();
    [[noreturn]] void fail(const std::string& what) const { failAt(line_, recordText(), what); }
    std::string recordText() const {
        std::string r(recordWord_);
        if (recordNumber_ >= 0) r += " " + std::to_string(recordNumber_);
        return r;
    }
    [[noreturn]] void failAt(uint32_t line, const std::string& record, const std::string& what) const;
    std::string_view token(std::string_view field) {
        const char* const b = pos_;
        const char* e = b;
        while (e != end_ && *e != ' ') ++e;
        if (e == b || (e != end_ && e + 1 == end_)) return tokenSlow(field);
        pos_ = e + (e != end_ ? 1 : 0);
        return std::string_view(b, static_cast<std::size_t>(e - b));
    }
    std::string_view tokenSlow(std::string_view field);
    std::string_view recordWord() {
        // The two commonest words without a scan.
        if (cur_.size() > 7 && std::memcmp(cur_.data(), "INSERT ", 7) == 0) {
            pos_ = cur_.data() + 7;
            return cur_.substr(0, 6);
        }
        if (cur_.size() > 2 && cur_[0] == 'V' && cur_[1] == ' ') {
            pos_ = cur_.data() + 2;
            return cur_.substr(0, 1);
        }
        return token("record word");
    }
    // The fields as the writer gives them take the inline paths; anything else
    // takes the long ones, which also word the faults.
    [[gnu::always_inline]] void name(std::string_view expected) {
        const std::size_t n = expected.size();
        if (static_cast<std::size_t>(end_ - pos_) > n && std::memcmp(pos_, expected.data(), n) == 0 && pos_[n] == ' ') {
            pos_ += n + 1;
            return;
        }
        nameSlow(expected);
    }
    [[gnu::always_inline]] int64_t integer(std::string_view field, int64_t lo, int64_t hi) {
        uint64_t u = 0;
        bool negative = false;
        if (!quickDigits(u, negative)) return integerSlow(field, lo, hi);
        const int64_t v = negative ? -static_cast<int64_t>(u) : static_cast<int64_t>(u);
        if (v < lo || v > hi) outOfRange(field, v, lo, hi);
        return v;
    }
    [[gnu::always_inline]] double real(std::string_view field) {
        // Whole numbers are exact in a double; most coordinates are whole.
        uint64_t u = 0;
        bool negative = false;
        if (!quickDigits(u, negative)) return realSlow(field);
        const auto d = static_cast<double>(static_cast<int64_t>(u));  // below 10^18: the signed conversion is one instruction
        return negative ? -d : d;
    }
    [[gnu::always_inline]] bool quickDigits(uint64_t& value, bool& negative);
    void nameSlow(std::string_view expected);
    int64_t integerSlow(std::string_view field, int64_t lo, int64_t hi);
    double realSlow(std::string_view field);
    [[noreturn]] void outOfRange(std::string_view field, int64_t v, int64_t lo, int64_t hi) const;
    void text(std::string_view field, std::string& out);
    [[gnu::always_inline]] bool flag(std::string_view field) { return integer(field, 0, 1) != 0; }
    // "colour -" inline; three numbers, or anything else, the long way.
    [[gnu::always_inline]] void colour(bool allowNone, std::optional<VxColour>& out) {
        const char* const p = pos_;
        const auto left = static_cast<std::size_t>(end_ - pos_);
        if (allowNone && left >= 8 && std::memcmp(p, "colour -", 8) == 0 && (left == 8 || (p[8] == ' ' && left > 9))) {
            pos_ += left == 8 ? 8 : 9;
            out.reset();
            return;
        }
        colourSlow(allowNone, out);
    }
    void colourSlow(bool allowNone, std::optional<VxColour>& out);
    void end();
    bool atEnd() const { return pos_ >= end_; }

    // "name value" with a plain whole value in range, in one pass; the long
    // way (name, then the value) otherwise.
    template <class T>
    [[gnu::always_inline]] T named(std::string_view field, int64_t lo = std::numeric_limits<T>::min(), int64_t hi = std::numeric_limits<T>::max()) {
        uint64_t u = 0;
        bool negative = false;
        const char* p = pos_;
        if (namedDigits(field, p, u, negative)) {
            const int64_t v = negative ? -static_cast<int64_t>(u) : static_cast<int64_t>(u);
            if (v >= lo && v <= hi) {
                pos_ = p;
                return static_cast<T>(v);
            }
        }
        return static_cast<T>(namedSlow(field, lo, hi));
    }
    [[gnu::always_inline]] double namedReal(std::string_view field) {
        uint64_t u = 0;
        bool negative = false;
        const char* p = pos_;
        if (namedDigits(field, p, u, negative)) {
            pos_ = p;
            const auto d = static_cast<double>(static_cast<int64_t>(u));
            return negative ? -d : d;
        }
        return namedRealSlow(field);
    }
    [[gnu::always_inline]] bool namedFlag(std::string_view field) { return named<int64_t>(field, 0, 1) != 0; }
    [[gnu::always_inline]] bool namedDigits(std::string_view field, const char*& p, uint64_t& value, bool& negative) {
        const char* const end = end_;
        const std::size_t n = field.size();
        if (static_cast<std::size_t>(end - p) <= n + 1 || std::memcmp(p, field.data(), n) != 0 || p[n] != ' ') return false;
        p += n + 1;
        return digitsAt(p, end, value, negative);
    }
    int64_t namedSlow(std::string_view field, int64_t lo, int64_t hi);
    double namedRealSlow(std::string_view field);

    // ---- records ----
    void enter(Phase p, std::string_view word);
    void readVersion();
    void readNext();
    void readKeyword();
    void readLayer();
    void readWidth();
    void readGeometry();
    void readAperture();
    void readTool();
    void readEntity(int16_t kind);
    bool readInsertQuick();
    void readAttribute(bool ofGeometry);
    void readPolyline();
    void readVertex();
    void endGeometry();
    void readFile();
    void validate();
    void validateNesting();
    std::shared_ptr<VxEntity> newEntity();
    std::string shortText(std::string_view s) const;
    // The record that opened the current block, for its faults.
    std::string geometryRecord() const { return "GEOMETRY " + std::to_string(geometry_->number); }

    std::string_view all_;   // the part of the input in buf_
    std::size_t at_ = 0;
    std::uintmax_t total_ = 0;
    const char* text_ = nullptr;  // the text still to read, when not read from in_
    std::istream* in_ = nullptr;
    std::uintmax_t unread_ = 0;
    std::string buf_;
    std::string file_;
    VxDocument& doc_;
    uint32_t line_ = 0;
    std::string_view cur_;   // the line; a CR or LF always follows it
    const char* pos_ = nullptr;  // the next field in cur_
    const char* end_ = nullptr;  // end of cur_
    std::string lastLine_;
    std::string_view recordWord_;
    int64_t recordNumber_ = -1;
    Phase phase_ = Start;

    int32_t nextGeometry_ = 1, nextLayer_ = 1, nextKeyword_ = 1, nextWidth_ = 1;
    uint32_t nextLine_ = 0;
    VxGeometry* geometry_ = nullptr;     // open GEOMETRY block
    uint32_t geometryLine_ = 0;
    bool shapeRead_ = false;
    bool entitySeen_ = false;
    VxEntity* entity_ = nullptr;         // entity the ATTR, POLY and V lines belong to
    VxPolyline* polyline_ = nullptr;
    int32_t lastFile_ = 0;
    std::vector<InsertRef> inserts_;
    std::vector<std::shared_ptr<VxEntity>> blockEntities_;  // of the open GEOMETRY block
    std::vector<uint32_t> geometryLines_;  // line of each GEOMETRY record
    std::shared_ptr<EntityBlock> block_;
    std::size_t blockSize_ = 0;
};


void Parser::failAt(uint32_t line, const std::string& record, const std::string& what) const {
    std::string msg = "file " + file_ + ", line " + std::to_string(line) + ": ";
    if (!record.empty()) msg += record + ": ";
    throw compat::Error(compat::err::FileAccess, "VxFileReader", msg + what);
}

std::string Parser::shortText(std::string_view s) const {
    if (s.size() > 40) return std::string(s.substr(0, 40)) + "...";
    return std::string(s);
}

// Keeps the unfinished line at the front of the buffer and reads more after
// it, leaving Pad bytes behind what is read.
void Parser::refill() {
    constexpr std::size_t Chunk = 256 * 1024;
    const std::size_t keep = all_.size() - at_;
    if (buf_.empty()) buf_.resize(Chunk + Pad);
    if (keep > 0 && at_ > 0) std::memmove(buf_.data(), buf_.data() + at_, keep);
    if (keep + Pad == buf_.size()) buf_.resize((buf_.size() - Pad) * 2 + Pad);
    const auto room = static_cast<std::size_t>(std::min<std::uintmax_t>(buf_.size() - Pad - keep, unread_));
    if (!in_) {
        if (room > 0) std::memcpy(buf_.data() + keep, text_, room);
        text_ += room;
    } else if (!in_->read(buf_.data() + keep, static_cast<std::streamsize>(room))) {
        throw compat::Error(compat::err::FileAccess, "VxFileReader", "file " + file_ + ": cannot be read");
    }
    unread_ -= room;
    all_ = std::string_view(buf_.data(), keep + room);
    at_ = 0;
}

bool Parser::nextLine() {
    for (;;) {
        std::size_t e = all_.find('\n', at_);
        if (e == std::string_view::npos) {
            if (unread_ > 0) {
                // Without its line end the line is already too long.
                if (all_.size() - at_ > VxFileReader::MaxLine + 1) {
                    ++line_;
                    recordWord_ = {};
                    recordNumber_ = -1;
                    fail("line longer than " + std::to_string(VxFileReader::MaxLine) + " characters");
                }
                refill();
                continue;
            }
            if (at_ >= all_.size()) return false;
            e = all_.size();
        }
        std::string_view l(all_.data() + at_, e - at_);
        at_ = e + 1;
        ++line_;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        recordWord_ = {};
        recordNumber_ = -1;
        if (l.size() > VxFileReader::MaxLine) fail("line longer than " + std::to_string(VxFileReader::MaxLine) + " characters");
        if (!l.empty() && l.front() == '#') continue;
        if (e == all_.size()) {
            // The last line without a line end gets one, so that every line is
            // followed by a byte that ends a number.
            lastLine_.assign(l);
            lastLine_.append(Pad + 1, '\n');
            l = std::string_view(lastLine_).substr(0, l.size());
        }
        cur_ = l;
        pos_ = l.data();
        end_ = l.data() + l.size();
        return true;
    }
}

std::shared_ptr<VxEntity> Parser::newEntity() {
    if (!block_ || block_->full()) {
        // Doubling from 16 on the heap; past 1024, whole regions where there are any.
        if (blockSize_ >= 1024 && Regions::available()) {
            block_ = std::make_shared<EntityBlock>(EntityBlock::Region{});
        } else {
            blockSize_ = std::min<std::size_t>(std::max<std::size_t>(blockSize_ * 2, 16), 1024);
            block_ = std::make_shared<EntityBlock>(blockSize_);
        }
    }
    return std::shared_ptr<VxEntity>(block_, block_->take());
}

std::string_view Parser::tokenSlow(std::string_view field) {
    if (atEnd()) fail(std::string(field) + " is missing (the line is cut short)");
    const char* b = pos_;
    const char* end = end_;
    const char* e = b;
    while (e != end && *e != ' ') ++e;
    if (e == b) fail(std::string(field) + ": two blanks in a row");
    pos_ = e;
    if (e != end) {
        ++pos_;
        if (pos_ >= end_) fail("blank at the end of the line");
    }
    return std::string_view(b, static_cast<std::size_t>(e - b));
}

// Up to 18 decimal digits, maybe after a minus, that end the field, where a
// blank that ends a field is followed by more; false (pos_ unchanged) otherwise.
inline bool Parser::quickDigits(uint64_t& value, bool& negative) {
    const char* p = pos_;
    if (!digitsAt(p, end_, value, negative)) return false;
    pos_ = p;
    return true;
}

int64_t Parser::namedSlow(std::string_view field, int64_t lo, int64_t hi) {
    name(field);
    return integer(field, lo, hi);
}

double Parser::namedRealSlow(std::string_view field) {
    name(field);
    return real(field);
}

void Parser::outOfRange(std::string_view field, int64_t v, int64_t lo, int64_t hi) const {
    fail(std::string(field) + " " + std::to_string(v) + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
}

void Parser::nameSlow(std::string_view expected) {
    std::string_view t = token(expected);
    if (t != expected) fail("field " + std::string(expected) + " expected, found \"" + shortText(t) + "\"");
}

int64_t Parser::integerSlow(std::string_view field, int64_t lo, int64_t hi) {
    std::string_view t = token(field);
    int64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        fail(std::string(field) + " " + shortText(t) + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
    if (r.ec != std::errc() || r.ptr != t.data() + t.size())
        fail(std::string(field) + ": \"" + shortText(t) + "\" is not a whole number");
    if (v < lo || v > hi) outOfRange(field, v, lo, hi);
    return v;
}

double Parser::realSlow(std::string_view field) {
    std::string_view t = token(field);
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
        fail(std::string(field) + ": \"" + shortText(t) + "\" is not a finite number");
    return v;
}

void Parser::text(std::string_view field, std::string& out) {
    if (atEnd()) fail(std::string(field) + " is missing (the line is cut short)");
    if (*pos_ != '"') fail(std::string(field) + ": a text in double quotes expected");
    std::size_t i = static_cast<std::size_t>(pos_ - cur_.data()) + 1;
    // The plain part up to the first quote or backslash, a word at a time.
    const char* q = cur_.data() + i;
    while (q < end_) {
        const uint64_t w = load8(q);
        if (const uint64_t hit = zeroBytes(w ^ (Ones * '"')) | zeroBytes(w ^ (Ones * '\\'))) {
            q += lowestBit(hit) >> 3;
            break;
        }
        q += 8;
    }
    const std::size_t plain = std::min(static_cast<std::size_t>(q - cur_.data()), cur_.size());
    out.assign(cur_.data() + i, plain - i);
    i = plain;
    for (;; ++i) {
        if (i >= cur_.size()) fail(std::string(field) + ": the text never closes its quote");
        const char c = cur_[i];
        if (c == '"') break;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= cur_.size()) fail(std::string(field) + ": the text never closes its quote");
        switch (cur_[i]) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            default: fail(std::string(field) + ": unknown escape \\" + std::string(1, cur_[i]));
        }
    }
    fromFileText(out);
    if (out.size() > VxDocument::MaxText) fail(std::string(field) + ": text longer than " + std::to_string(VxDocument::MaxText) + " bytes");
    pos_ = cur_.data() + i + 1;
    if (pos_ < end_) {
        if (*pos_ != ' ') fail(std::string(field) + ": a blank must follow the closing quote");
        ++pos_;
        if (pos_ >= end_) fail("blank at the end of the line");
    }
}

// Written in place: a returned optional is built and read back through the
// stack in pieces, which stalls.
void Parser::colourSlow(bool allowNone, std::optional<VxColour>& out) {
    name("colour");
    if (allowNone && !atEnd() && *pos_ == '-') {
        // "-" that ends the line or is followed by a blank and more
        if (pos_ + 1 == end_) {
            pos_ += 1;
            out.reset();
            return;
        }
        if (pos_[1] == ' ' && pos_ + 2 < end_) {
            pos_ += 2;
            out.reset();
            return;
        }
        std::string_view t = token("colour");
        if (t != "-") fail("colour: \"" + shortText(t) + "\" is neither \"-\" nor three numbers");
        out.reset();
        return;
    }
    VxColour& c = out.emplace();
    c.red = static_cast<int16_t>(integer("colour red", 0, 255));
    c.green = static_cast<int16_t>(integer("colour green", 0, 255));
    c.blue = static_cast<int16_t>(integer("colour blue", 0, 255));
}

void Parser::end() {
    if (!atEnd()) fail("unexpected text after the last field: \"" + shortText(std::string_view(pos_, static_cast<std::size_t>(end_ - pos_))) + "\"");
}

void Parser::enter(Phase p, std::string_view word) {
    if (phase_ < Next) fail(std::string(word) + " record before the NEXT record");
    if (p < phase_) fail(std::string(word) + " record out of order");
    phase_ = p;
}

void Parser::run() {
    doc_.layers.clear();
    doc_.geometries.assign(1, nullptr);
    while (nextLine()) {
        if (phase_ == Ended) fail("text after END VX");
        std::string_view word = recordWord();
        recordWord_ = word;
        if (phase_ == Start) {
            if (word != "VXTEXT") fail("the file does not begin with VXTEXT");
            readVersion();
            continue;
        }
        if (geometry_) {
            // the commonest words first
            if (is(word, "INSERT")) {
                if (!readInsertQuick()) readEntity(vxKind::Insert);
                continue;
            }
            if (is(word, "V")) { readVertex(); continue; }
            if (is(word, "ATTR")) { readAttribute(false); continue; }
            if (is(word, "POLY")) { readPolyline(); continue; }
            if (is(word, "GRAPHIC")) { readEntity(vxKind::Graphic); continue; }
            if (is(word, "TEXT")) { readEntity(vxKind::Text); continue; }
            if (is(word, "ENDGEOMETRY")) { end(); endGeometry(); continue; }
            if (is(word, "GATTR")) { readAttribute(true); continue; }
            if (is(word, "APERTURE")) { readAperture(); continue; }
            if (is(word, "TOOL")) { readTool(); continue; }
            failAt(line_, geometryRecord(), "ENDGEOMETRY missing before " + shortText(word));
        }
        if (is(word, "UNIT")) {
            if (phase_ != Version) fail("UNIT record out of order");
            doc_.unit = static_cast<int16_t>(integer("unit", 0, 4));
            end();
            phase_ = Unit;
        } else if (is(word, "NEXT")) {
            if (phase_ != Unit) fail(phase_ < Unit ? "NEXT before UNIT" : "NEXT record out of order");
            readNext();
        } else if (is(word, "KEYWORD")) {
            enter(Keywords, word);
            readKeyword();
        } else if (is(word, "LAYER")) {
            enter(Layers, word);
            readLayer();
        } else if (is(word, "WIDTH")) {
            enter(Widths, word);
            readWidth();
        } else if (is(word, "GEOMETRY")) {
            enter(Geometries, word);
            readGeometry();
        } else if (is(word, "FILE")) {
            enter(Files, word);
            readFile();
        } else if (is(word, "END")) {
            if (phase_ < Next) fail("END VX before the NEXT record");
            name("VX");
            end();
            phase_ = Ended;
        } else if (is(word, "VXTEXT")) {
            fail("VXTEXT is allowed only on the first line");
        } else if (is(word, "GATTR") || is(word, "APERTURE") || is(word, "TOOL") || is(word, "INSERT") || is(word, "GRAPHIC") ||
                   is(word, "TEXT") || is(word, "ATTR") || is(word, "POLY") || is(word, "V") || is(word, "ENDGEOMETRY")) {
            fail(std::string(word) + " outside a GEOMETRY block");
        } else {
            fail("unknown record word \"" + shortText(word) + "\"");
        }
    }
    recordWord_ = {};
        recordNumber_ = -1;
    if (phase_ == Start) fail("the file is empty");
    if (geometry_) failAt(line_, geometryRecord(), "ENDGEOMETRY missing at the end of the file");
    if (phase_ != Ended) fail("END VX missing at the end of the file");
    validate();
}

void Parser::readVersion() {
    std::string_view t = token("version");
    int64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v < 1) fail("version: \"" + shortText(t) + "\" is not a format version");
    if (v > VxFileWriter::FormatVersion)
        fail("version " + std::to_string(v) + " is a later format than this program reads (" +
             std::to_string(VxFileWriter::FormatVersion) + ")");
    end();
    phase_ = Version;
}

void Parser::readNext() {
    nextGeometry_ = named<int32_t>("geometry", 1, 32768);
    nextLayer_ = named<int32_t>("layer", 1, 32768);
    doc_.nextPosition = named<int32_t>("position", 1, std::numeric_limits<int32_t>::max());
    doc_.nextFile = named<int32_t>("file", 1, std::numeric_limits<int32_t>::max());
    nextKeyword_ = named<int32_t>("keyword", 1, 32768);
    nextWidth_ = named<int32_t>("width", 1, 32768);
    end();
    nextLine_ = line_;
    phase_ = Next;
    // About one entity per 60 bytes; the index grows past that if need be.
    const auto likely = static_cast<std::size_t>(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(doc_.nextPosition), total_ / 60 + 16));
    doc_.reserveEntities(likely);
    inserts_.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(likely, total_ / 100 + 16)));  // an INSERT line is longer than 100 bytes
}

void Parser::readKeyword() {
    const auto index = static_cast<int16_t>(integer("index", 1, 32767));
    recordNumber_ = index;
    if (index != doc_.nextKeyword()) fail("index " + std::to_string(index) + " where " + std::to_string(doc_.nextKeyword()) + " is due");
    if (index >= nextKeyword_) fail("index " + std::to_string(index) + " is not below NEXT keyword " + std::to_string(nextKeyword_));
    std::string kw;
    text("keyword", kw);
    if (kw.empty()) fail("keyword is empty");
    if (doc_.keywordIndex(kw)) fail("keyword \"" + shortText(kw) + "\" is registered twice");
    const auto type = named<int16_t>("type");
    end();
    doc_.registerKeyword(std::move(kw), type);
}

void Parser::readLayer() {
    const auto number = static_cast<int16_t>(integer("number", 0, 32767));
    recordNumber_ = number;
    if (number != doc_.nextLayer()) fail("number " + std::to_string(number) + " where " + std::to_string(doc_.nextLayer()) + " is due");
    if (number >= nextLayer_) fail("number " + std::to_string(number) + " is not below NEXT layer " + std::to_string(nextLayer_));
    auto l = std::make_shared<VxLayer>();
    l->number = number;
    if (!atEnd() && *pos_ != '"') {
        name("deleted");
        end();
        if (number == 0) fail("layer 0 may not be deleted");
        l->deleted = true;
        doc_.layers.push_back(l);
        return;
    }
    text("name", l->name);
    l->type = named<int16_t>("type");
    std::optional<VxColour> c;
    colour(false, c);
    l->colour = *c;
    l->on = namedFlag("on");
    l->pair = named<int16_t>("pair", -1, 32767);
    l->property = named<int16_t>("property");
    end();
    doc_.layers.push_back(l);
}

void Parser::readWidth() {
    const auto index = static_cast<int16_t>(integer("index", 1, 32767));
    recordNumber_ = index;
    if (index != doc_.nextWidth()) fail("index " + std::to_string(index) + " where " + std::to_string(doc_.nextWidth()) + " is due");
    if (index >= nextWidth_) fail("index " + std::to_string(index) + " is not below NEXT width " + std::to_string(nextWidth_));
    const auto g = named<int16_t>("geometry", 0, 32767);
    end();
    doc_.widths.push_back(g);
}

void Parser::readGeometry() {
    const auto number = static_cast<int16_t>(integer("number", 1, 32767));
    recordNumber_ = number;
    if (number != doc_.nextGeometry()) fail("number " + std::to_string(number) + " where " + std::to_string(doc_.nextGeometry()) + " is due");
    if (number >= nextGeometry_) fail("number " + std::to_string(number) + " is not below NEXT geometry " + std::to_string(nextGeometry_));
    auto g = std::make_shared<VxGeometry>();
    g->number = number;
    geometryLines_.resize(static_cast<std::size_t>(number) + 1, 0);
    geometryLines_[static_cast<std::size_t>(number)] = line_;
    if (!atEnd() && *pos_ != '"') {
        name("deleted");
        end();
        g->deleted = true;
        doc_.geometries.push_back(g);
        return;
    }
    text("name", g->name);
    g->type = named<int16_t>("type");
    g->kind = named<int16_t>("kind", 0, 2);
    g->fileNumber = named<int16_t>("fileno");
    g->pending = named<int32_t>("pending", 0, std::numeric_limits<int32_t>::max());
    end();
    doc_.geometries.push_back(g);
    geometry_ = g.get();
    geometryLine_ = line_;
    shapeRead_ = false;
    entitySeen_ = false;
    entity_ = nullptr;
    polyline_ = nullptr;
}

void Parser::readAperture() {
    if (geometry_->kind != vxGeometryKind::Aperture) fail("APERTURE in a geometry of kind " + std::to_string(geometry_->kind));
    if (shapeRead_) fail("a second APERTURE record");
    if (entitySeen_) fail("APERTURE after the entities");
    VxAperture& a = geometry_->aperture;
    a.shape = named<int16_t>("shape");
    a.a = namedReal("a");
    a.b = namedReal("b");
    a.c = namedReal("c");
    a.d = namedReal("d");
    a.count = named<int16_t>("count");
    a.xOffset = namedReal("xoffset");
    a.yOffset = namedReal("yoffset");
    a.rotation = namedReal("rotation");
    a.widthIndex = named<int16_t>("width");
    end();
    shapeRead_ = true;
}

void Parser::readTool() {
    if (geometry_->kind != vxGeometryKind::Tool) fail("TOOL in a geometry of kind " + std::to_string(geometry_->kind));
    if (shapeRead_) fail("a second TOOL record");
    if (entitySeen_) fail("TOOL after the entities");
    VxTool& t = geometry_->tool;
    t.size = namedReal("size");
    t.a = named<int16_t>("a");
    t.b = named<int16_t>("b");
    t.widthIndex = named<int16_t>("width");
    end();
    shapeRead_ = true;
}

void Parser::readEntity(int16_t kind) {
    if (geometry_->kind != vxGeometryKind::Plain && !shapeRead_)
        failAt(line_, geometryRecord(), geometry_->kind == vxGeometryKind::Aperture ? "APERTURE missing" : "TOOL missing");
    const auto pos = static_cast<int32_t>(integer("position", 1, std::numeric_limits<int32_t>::max()));
    recordNumber_ = pos;
    if (pos >= doc_.nextPosition) fail("position " + std::to_string(pos) + " is not below NEXT position " + std::to_string(doc_.nextPosition));
    auto e = newEntity();
    e->position = pos;
    e->kind = kind;
    e->holder = geometry_->number;
    e->slot = blockEntities_.size();  // the geometry's list is filled at its end
    e->layer = named<int16_t>("layer", -1, 32767);
    if (e->layer >= 0 && !doc_.layer(e->layer)) fail("layer " + std::to_string(e->layer) + " does not exist");
    e->classWord = named<int32_t>("class");
    e->shown = namedFlag("shown");
    colour(true, e->colour);
    if (kind == vxKind::Insert) {
        e->inserted = named<int16_t>("geometry", 1, 32767);
        name("name");
        text("name", e->name);
        e->insertType = named<int16_t>("itype");
        e->x = namedReal("x");
        e->y = namedReal("y");
        e->scale = namedReal("scale");
        e->rotation = namedReal("rotation");
        e->mirror = named<int16_t>("mirror");
    } else if (kind == vxKind::Text) {
        name("text");
        text("text", e->text);
        e->x = namedReal("x");
        e->y = namedReal("y");
        e->rotation = namedReal("rotation");
        e->justification = named<int16_t>("justify");
        e->height = namedReal("height");
        e->width = namedReal("width");
    }
    end();
    entitySeen_ = true;
    polyline_ = nullptr;
    entity_ = e.get();
    if (kind == vxKind::Insert) inserts_.push_back({pos, geometry_->number, e->inserted, line_});
    if (!doc_.indexNewEntity(*e)) fail("position " + std::to_string(pos) + " is used twice");
    blockEntities_.push_back(std::move(e));
}

// An INSERT line as the writer writes it, in one pass with nothing stored
// before the whole line has passed. False, with nothing read or changed, for
// any other line: the long way then reads it and words its fault.
bool Parser::readInsertQuick() {
    if (geometry_->kind != vxGeometryKind::Plain && !shapeRead_) return false;
    QuickFields f(pos_, end_);
    int64_t pos, layer, shown, inserted;
    int32_t classWord;
    int16_t insertType, mirror;
    double x, y, scale, rotation;
    std::string_view name;
    if (!(f.whole(1, static_cast<int64_t>(doc_.nextPosition) - 1, pos) && f.name<"layer">() && f.whole(-1, 32767, layer) &&
          f.name<"class">() && f.whole(classWord) && f.name<"shown">() && f.whole(0, 1, shown) &&
          f.name<"colour -">() && f.name<"geometry">() && f.whole(1, 32767, inserted) &&
          f.name<"name">() && f.text(name) && f.name<"itype">() && f.whole(insertType) && f.name<"x">() && f.real(x) &&
          f.name<"y">() && f.real(y) && f.name<"scale">() && f.real(scale) && f.name<"rotation">() && f.real(rotation) &&
          f.name<"mirror">() && f.whole(mirror) && f.atEnd()))
        return false;
    // A name in the program's code page is the long way's.
    if (!isPlainFileText(name)) return false;
    if (layer >= 0 && !doc_.layer(static_cast<int32_t>(layer))) return false;
    auto e = newEntity();
    e->position = static_cast<int32_t>(pos);
    e->classWord = classWord;
    e->slot = blockEntities_.size();  // the geometry's list is filled at its end
    e->holder = geometry_->number;
    e->layer = static_cast<int16_t>(layer);
    e->inserted = static_cast<int16_t>(inserted);
    e->insertType = insertType;
    e->mirror = mirror;
    e->shown = shown != 0;
    e->x = x;
    e->y = y;
    e->scale = scale;
    e->rotation = rotation;
    e->name.append(name);  // the name is empty: cheaper than assign
    // A position used twice is left to the long way, which words it; the entity
    // made here is then never placed.
    if (!doc_.indexNewEntity(*e)) return false;
    entitySeen_ = true;
    polyline_ = nullptr;
    entity_ = e.get();
    inserts_.push_back({e->position, geometry_->number, e->inserted, line_});
    blockEntities_.push_back(std::move(e));
    return true;
}

void Parser::readAttribute(bool ofGeometry) {
    std::vector<VxAttribute>* list = nullptr;
    if (ofGeometry) {
        if (entitySeen_ || shapeRead_) fail("GATTR after the entities or the shape record");
        list = &geometry_->attributes;
    } else {
        if (!entity_) fail("ATTR before the first entity of the geometry");
        list = &entity_->attributes;
    }
    const auto kw = static_cast<int16_t>(integer("keyword", 1, 32767));
    if (!doc_.keyword(kw)) fail("keyword " + std::to_string(kw) + " is not registered");
    for (const auto& a : *list)
        if (a.keyword == kw) fail("keyword " + std::to_string(kw) + " is set twice on the same object");
    std::string value;
    text("value", value);
    end();
    list->push_back({kw, std::move(value)});
}

void Parser::readPolyline() {
    if (!entity_ || entity_->kind != vxKind::Graphic) fail("POLY does not follow a GRAPHIC");
    VxPolyline p;
    p.widthIndex = named<int16_t>("width");
    p.closed = namedFlag("closed");
    p.filled = namedFlag("filled");
    p.reserved = namedFlag("reserved");
    end();
    p.vertices.reserve(4);  // outlines and pads mostly; saves the first regrowths
    entity_->polylines.push_back(std::move(p));
    polyline_ = &entity_->polylines.back();
}

void Parser::readVertex() {
    if (!polyline_) fail("V does not follow a POLY");
    VxVertex v;
    v.x = real("x");
    v.y = real("y");
    v.bulge = real("bulge");
    end();
    polyline_->vertices.push_back(v);
}

void Parser::endGeometry() {
    if (geometry_->kind != vxGeometryKind::Plain && !shapeRead_)
        failAt(line_, geometryRecord(), geometry_->kind == vxGeometryKind::Aperture ? "APERTURE missing" : "TOOL missing");
    // One allocation for the geometry's list instead of one per doubling; the
    // entities know their holder and place already.
    geometry_->entities.assign(std::make_move_iterator(blockEntities_.begin()), std::make_move_iterator(blockEntities_.end()));
    geometry_->liveCount = blockEntities_.size();
    blockEntities_.clear();
    geometry_ = nullptr;
    entity_ = nullptr;
    polyline_ = nullptr;
}

void Parser::readFile() {
    const auto pos = static_cast<int32_t>(integer("position", 1, std::numeric_limits<int32_t>::max()));
    recordNumber_ = pos;
    if (pos <= lastFile_) fail("position " + std::to_string(pos) + " does not follow " + std::to_string(lastFile_));
    if (pos >= doc_.nextFile) fail("position " + std::to_string(pos) + " is not below NEXT file " + std::to_string(doc_.nextFile));
    lastFile_ = pos;
    auto f = std::make_shared<VxFile>();
    f->position = pos;
    text("name", f->name);
    f->fileNumber = named<int16_t>("fileno");
    f->geometry = named<int16_t>("geometry", 1, 32767);
    if (!doc_.geometry(f->geometry)) fail("geometry " + std::to_string(f->geometry) + " does not exist");
    f->shown = namedFlag("shown");
    f->x = namedReal("x");
    f->y = namedReal("y");
    f->scale = namedReal("scale");
    f->rotation = namedReal("rotation");
    f->mirrored = namedFlag("mirrored");
    f->reserved = named<int32_t>("reserved");
    end();
    doc_.files.push_back(f);
}

void Parser::validate() {
    const std::string next = "NEXT";
    auto count = [&](const char* what, int32_t have, int32_t want) {
        if (have != want)
            failAt(nextLine_, next, std::string(what) + " " + std::to_string(want) + " but the file holds up to " + std::to_string(have));
    };
    count("geometry", doc_.nextGeometry(), nextGeometry_);
    count("layer", doc_.nextLayer(), nextLayer_);
    count("keyword", doc_.nextKeyword(), nextKeyword_);
    count("width", doc_.nextWidth(), nextWidth_);
    if (doc_.layers.empty()) failAt(nextLine_, next, "layer 0 is missing");
    for (const auto& l : doc_.layers) {
        if (l->deleted || l->pair == -1) continue;
        const VxLayer* p = doc_.layer(l->pair);
        const std::string rec = "LAYER " + std::to_string(l->number);
        if (!p || p == l.get() || p->pair != l->number)
            failAt(nextLine_, rec, "pair " + std::to_string(l->pair) + " is not a layer paired with this one");
    }
    for (std::size_t i = 0; i < doc_.widths.size(); ++i) {
        const int16_t g = doc_.widths[i];
        const VxGeometry* geo = doc_.geometry(g);
        if (g != 0 && (!geo || geo->kind != vxGeometryKind::Aperture))
            failAt(nextLine_, "WIDTH " + std::to_string(i + 1), "geometry " + std::to_string(g) + " is not an aperture");
    }
    std::unordered_set<int32_t, compat::KeyedHash> pendings;  // positions from the file
    for (std::size_t i = 1; i < doc_.geometries.size(); ++i) {
        const VxGeometry& g = *doc_.geometries[i];
        if (g.deleted || g.pending == 0) continue;
        const std::string rec = "GEOMETRY " + std::to_string(g.number);
        if (g.pending >= doc_.nextPosition || doc_.entity(g.pending) || !pendings.insert(g.pending).second)
            failAt(geometryLines_[i], rec, "pending " + std::to_string(g.pending) + " is not a free position");
    }
    std::vector<bool> live(doc_.geometries.size(), false);
    for (std::size_t i = 1; i < live.size(); ++i) live[i] = !doc_.geometries[i]->deleted;
    for (const auto& ref : inserts_) {
        if (static_cast<std::size_t>(ref.inserted) >= live.size() || !live[static_cast<std::size_t>(ref.inserted)])
            failAt(ref.line, "INSERT " + std::to_string(ref.position), "geometry " + std::to_string(ref.inserted) + " does not exist");
    }
    validateNesting();
}

void Parser::validateNesting() {
    const std::size_t n = doc_.geometries.size();
    // The inserts of each geometry, in file order: inserts_[first[g] .. first[g + 1]). The blocks come
    // in number order, so inserts_ is grouped by holder already.
    std::vector<std::size_t> first(n + 1, 0);
    for (const auto& ref : inserts_) ++first[static_cast<std::size_t>(ref.holder) + 1];
    for (std::size_t g = 1; g <= n; ++g) first[g] += first[g - 1];
    auto count = [&](std::size_t g) { return first[g + 1] - first[g]; };
    auto placedAt = [&](std::size_t g, std::size_t k) -> const InsertRef& { return inserts_[first[g] + k]; };
    std::vector<uint8_t> state(n, 0);  // 0 unseen, 1 on the walk, 2 done
    std::vector<int> height(n, 0);
    struct Step {
        std::size_t geometry;
        std::size_t next;
    };
    std::vector<Step> walk;
    auto deeper = [&](std::size_t holder, std::size_t child, const InsertRef& ref) {
        height[holder] = std::max(height[holder], height[child] + 1);
        if (height[holder] > VxDocument::MaxNesting)
            failAt(ref.line, "INSERT " + std::to_string(ref.position),
                   "geometry " + std::to_string(ref.inserted) + " nests inserts deeper than " +
                       std::to_string(VxDocument::MaxNesting) + " levels");
    };
    for (std::size_t g = 1; g < n; ++g) {
        if (state[g]) continue;
        state[g] = 1;
        walk.push_back({g, 0});
        while (!walk.empty()) {
            Step& s = walk.back();
            if (s.next < count(s.geometry)) {
                const InsertRef& ref = placedAt(s.geometry, s.next++);
                // The geometry of the insert before: walked and counted then (the pins of a land pattern).
                if (s.next >= 2 && placedAt(s.geometry, s.next - 2).inserted == ref.inserted) continue;
                const auto child = static_cast<std::size_t>(ref.inserted);
                if (state[child] == 1)
                    failAt(ref.line, "INSERT " + std::to_string(ref.position),
                           "geometry " + std::to_string(child) + " would come to contain itself");
                if (state[child] == 2) {
                    deeper(s.geometry, child, ref);
                    continue;
                }
                state[child] = 1;
                walk.push_back({child, 0});
                continue;
            }
            const std::size_t done = s.geometry;
            state[done] = 2;
            walk.pop_back();
            if (!walk.empty()) {
                Step& parent = walk.back();
                deeper(parent.geometry, done, placedAt(parent.geometry, parent.next - 1));
            }
        }
    }
}

}  // namespace

void VxFileReader::readText(std::string_view text, const std::string& fileName, VxDocument& into) {
    Parser(text, fileName, into).run();
}

void VxFileReader::read(const std::string& path, VxDocument& into) {
    namespace fs = std::filesystem;
    const std::string name = fs::path(path).filename().string();
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) throw compat::Error(compat::err::FileNotFound, "VxFileReader", "file " + name + ": cannot be read");
    if (size > MaxFileSize) throw compat::Error(compat::err::FileAccess, "VxFileReader", "file " + name + ": larger than 1 GB");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw compat::Error(compat::err::FileAccess, "VxFileReader", "file " + name + ": cannot be read");
    Parser(in, size, name, into).run();
}

}  // namespace vxeditor
