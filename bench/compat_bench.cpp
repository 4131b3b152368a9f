// Keyed collection against a plain upper-cased hash index beside a vector;
// and 20,000 and 40,000 names crafted to share the low bits of FNV-1a (the
// index's old hash) against as many random names of their length: the ratio
// stays small and the same at twice the names.
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "CollidingNames.h"
#include "compat/KeyedCollection.h"

namespace {

// The running number makes each name unique while the prefixes repeat: i = 1000 gives
// "U23-pin1000", since 1000 % 977 is 23.
std::vector<std::string> pinNames(size_t n) {
    std::vector<std::string> v;
    v.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        std::string name(1, 'U');
        name.append(std::to_string(i % 977)).append("-pin").append(std::to_string(i));
        v.push_back(std::move(name));
    }
    return v;
}

std::string lowerAscii(std::string s) {
    // Adding 32 turns 'A' (65) into 'a' (97). Bytes outside A to Z, those of multi-byte characters
    // included, stay as they are.
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// Every name added, then each looked up in lower case.
void addAndLookUp(benchmark::State& state, const std::vector<std::string>& names) {
    // Prepared outside the timed loop, so lower-casing the queries costs nothing in the result.
    // The lookups succeed only if the collection ignores case.
    std::vector<std::string> queries;
    for (auto& n : names) queries.push_back(lowerAscii(n));
    for (auto _ : state) {
        // A new collection in each iteration, so its growth and its destruction are part of the
        // time.
        compat::KeyedCollection<int> c;
        for (size_t i = 0; i < names.size(); ++i) c.Add(static_cast<int>(i), names[i]);
        // For 100,000 names the sum is 4,999,950,000, which does not fit in 32 bits.
        long sum = 0;
        for (auto& q : queries) sum += c.Item(q);
        benchmark::DoNotOptimize(sum);
    }
    // An item is one name, added and looked up once.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}

void BM_KeyedCollectionAddLookup(benchmark::State& state) { addAndLookUp(state, pinNames(100000)); }
BENCHMARK(BM_KeyedCollectionAddLookup)->Unit(benchmark::kMillisecond);

void BM_BaselineUnorderedMap(benchmark::State& state) {
    const auto names = pinNames(100000);
    std::vector<std::string> queries;
    for (auto& n : names) queries.push_back(lowerAscii(n));
    for (auto _ : state) {
        std::vector<int> values;
        std::unordered_map<std::string, size_t> index;
        for (size_t i = 0; i < names.size(); ++i) {
            // The index is taken before the value is pushed, so it is the position the value is
            // about to get. Keys are upper-cased here and again at the lookup, so "u23-pin1000"
            // finds "U23-pin1000".
            index.emplace(compat::upperCase(names[i]), values.size());
            values.push_back(static_cast<int>(i));
        }
        long sum = 0;
        // The iterator is used without a check against end(), which holds because every query is
        // the lower-cased form of a name added above.
        for (auto& q : queries) sum += values[index.find(compat::upperCase(q))->second];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_BaselineUnorderedMap)->Unit(benchmark::kMillisecond);

void BM_KeyedCollectionCraftedNames(benchmark::State& state) {
    addAndLookUp(state, bench::fnvCollidingNames(static_cast<size_t>(state.range(0))));
}
void BM_KeyedCollectionRandomNames(benchmark::State& state) {
    // 11 has to match the length of the crafted names; otherwise the pair would also differ in the
    // cost of hashing and comparing longer text.
    addAndLookUp(state, bench::randomNames(static_cast<size_t>(state.range(0)), 11));
}
// Two sizes show the growth: from 20,000 to 40,000 names, linear work doubles, while names that
// all had to be searched one after another would take about four times as long.
BENCHMARK(BM_KeyedCollectionCraftedNames)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyedCollectionRandomNames)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

// ---------------------------------------------------------------------------
// Number text against std::to_chars with the same general 15-digit format.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include "compat/Numbers.h"
#include "compat/TextFile.h"

namespace {

const std::vector<double>& sampleDoubles() {
    // Made once and shared by the three number benchmarks, so they format the same values. The
    // fixed seed repeats them from run to run with the same standard library.
    static const std::vector<double> values = [] {
        std::mt19937_64 gen(42);
        std::uniform_real_distribution<double> mantissa(-1000.0, 1000.0);
        // With up to 1,000 as the mantissa, magnitudes reach 1e21 and go far below 1e-4. A general
        // format with 15 digits switches to an exponent below 1e-4 and from 1e15 up, so both forms
        // occur.
        std::uniform_int_distribution<int> exponent(-8, 18);
        std::vector<double> v;
        v.reserve(1000000);
        for (int i = 0; i < 1000000; ++i) {
            // Coordinates in mils, small fractions and large magnitudes alike.
            const double m = mantissa(gen);
            // Every fourth value is rounded to three decimals, for example 12.34567 to 12.346,
            // which gives short texts; the others mostly need all 15 digits.
            v.push_back(i % 4 == 0 ? std::round(m * 1000) / 1000 : m * std::pow(10.0, exponent(gen)));
        }
        return v;
    }();
    return values;
}

void BM_GeneralNumberText(benchmark::State& state) {
    const auto& values = sampleDoubles();
    for (auto _ : state) {
        size_t total = 0;
        for (double v : values) total += compat::generalNumberText(v).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_GeneralNumberText)->Unit(benchmark::kMillisecond);

void BM_AppendGeneralNumberText(benchmark::State& state) {
    const auto& values = sampleDoubles();
    // One string serves all values, so its storage can be reused, unlike in the benchmark above,
    // which gets a new string per number. It must be cleared each time, or the total would count
    // earlier texts again.
    std::string line;
    for (auto _ : state) {
        size_t total = 0;
        for (double v : values) {
            line.clear();
            compat::appendGeneralNumberText(line, v);
            total += line.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_AppendGeneralNumberText)->Unit(benchmark::kMillisecond);

void BM_BaselineToCharsGeneral15(benchmark::State& state) {
    const auto& values = sampleDoubles();
    for (auto _ : state) {
        size_t total = 0;
        // The longest text here is 21 characters, such as a sign, 15 digits, a point and "e+20",
        // so the conversion cannot run out of room and its error code is not read.
        char buf[64];
        for (double v : values) {
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
            total += static_cast<size_t>(r.ptr - buf);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_BaselineToCharsGeneral15)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Text files: a 20 MB Windows-1252 file of 100,000 NDF-like pin lines.

namespace fs = std::filesystem;

// The lines as bytes (some with 8-bit characters), about 200 bytes each.
const std::vector<std::string>& pinLineBytes() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> v;
        v.reserve(100000);
        char buf[256];
        for (int i = 0; i < 100000; ++i) {
            // One line in ten carries three bytes above 0x7F. 0x80 is the euro sign in
            // Windows-1252 but a control code in Latin-1, so the decoding needs the real code
            // page.
            const char* note = i % 10 == 0 ? "r\xE9sistance 5\xB5m \x80" : "plain";
            std::snprintf(buf, sizeof buf, "@PIN U%d %d %.3f %.3f 0 12.5 8.25 RECT \"%s\" SUBTYPE %d", i % 977, i,
                          i * 0.731, i * -0.377, note, i % 256);
            std::string s(buf);
            // The formatted text is well under 200 bytes, so this only pads. The final ';' keeps
            // the line from ending in blanks. With its line end each line takes 202 bytes,
            // 20,200,000 for the file.
            s.resize(200, ' ');
            s.back() = ';';
            v.push_back(std::move(s));
        }
        return v;
    }();
    return lines;
}

const std::vector<std::string>& pinLinesUtf8() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> v;
        // Decoded lines can be longer than their bytes: the three special characters take 2, 2 and
        // 3 bytes in UTF-8, so such a line grows from 200 to 204.
        for (const auto& b : pinLineBytes()) v.push_back(compat::decodeWindows1252(b));
        return v;
    }();
    return lines;
}

struct BenchFolder {
    // The process id gives runs at the same time separate folders, so one does not remove the
    // other's files.
    fs::path path = fs::temp_directory_path() / ("tw-compat-bench-" + std::to_string(::getpid()));
    BenchFolder() { fs::create_directories(path); }
    ~BenchFolder() {
        // The error code overload reports a failed removal here instead of throwing, since an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& benchFolder() {
    // Static, so the folder is removed at program exit and not between benchmarks that share its
    // files.
    static BenchFolder folder;
    return folder.path;
}

const fs::path& pinFile() {
    // Written on the first call only. Callers ask for it before their timed loop, so creating the
    // file is not measured.
    static const fs::path file = [] {
        fs::path p = benchFolder() / "pins.ndf";
        FILE* f = std::fopen(p.c_str(), "wb");
        for (const auto& line : pinLineBytes()) {
            std::fwrite(line.data(), 1, line.size(), f);
            std::fwrite("\r\n", 1, 2, f);
        }
        std::fclose(f);
        return p;
    }();
    return file;
}

void BM_ReadTextLines(benchmark::State& state) {
    const fs::path& file = pinFile();
    for (auto _ : state) {
        auto lines = compat::readTextLines(file);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_ReadTextLines)->Unit(benchmark::kMillisecond);

void BM_BaselineRawReadMemchrSplit(benchmark::State& state) {
    const fs::path& file = pinFile();
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        std::string bytes(fs::file_size(file), '\0');
        size_t have = 0;
        // A read may return fewer bytes than asked for, so it is repeated until the string is
        // full, the file ends or an error occurs. Only the bytes counted in have are split below.
        for (ssize_t got; have < bytes.size() && (got = ::read(fd, bytes.data() + have, bytes.size() - have)) > 0;)
            have += static_cast<size_t>(got);
        ::close(fd);
        std::vector<std::string_view> lines;
        const char* p = bytes.data();
        const char* end = p + have;
        while (p < end) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            const char* e = nl ? nl : end;
            // The views point into bytes and copy nothing, so they are valid only within this
            // iteration. The '\r' stays on the line: "ab\r\ncd" gives "ab\r" and "cd".
            lines.emplace_back(p, static_cast<size_t>(e - p));
            // Without a further newline the rest is the last line and the loop ends. A file that
            // ends in a newline adds no empty line.
            p = nl ? nl + 1 : end;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_BaselineRawReadMemchrSplit)->Unit(benchmark::kMillisecond);

void BM_AtomicWriteLines(benchmark::State& state) {
    const auto& lines = pinLinesUtf8();
    const fs::path file = benchFolder() / "written.ndf";
    for (auto _ : state) {
        // Each iteration writes the same target anew and commits after the last line. The writer
        // gets UTF-8 text, while the plain baseline below gets bytes that are ready to write.
        compat::AtomicFileWriter w(file);
        for (const auto& line : lines) w.writeLine(line);
        w.commit();
    }
    // Counts the size of the finished file, not of the UTF-8 text passed in, so the rate compares
    // with the baseline's.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_AtomicWriteLines)->Unit(benchmark::kMillisecond);

void BM_BaselinePlainBufferedWrite(benchmark::State& state) {
    const auto& lines = pinLineBytes();
    const fs::path file = benchFolder() / "plain.ndf";
    for (auto _ : state) {
        FILE* f = std::fopen(file.c_str(), "wb");
        for (const auto& line : lines) {
            std::fwrite(line.data(), 1, line.size(), f);
            std::fwrite("\r\n", 1, 2, f);
        }
        // Closing flushes what stdio still buffers, so it belongs inside the timed loop. Nothing
        // is synced to disk here.
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_BaselinePlainBufferedWrite)->Unit(benchmark::kMillisecond);

}  // namespace
