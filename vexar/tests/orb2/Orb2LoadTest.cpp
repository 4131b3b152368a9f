// ORB2.so loaded by name from a release root's bin folder, as the engine
// loads it, and the description files it then gives.

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HostEnvironment.h"
#include "TestSupport.h"
#include "sysframe/CxLog.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/descriptions/DescriptionFiles.h"

namespace {

// Checks the ORB2 shared library from two sides. The fixture Orb2LoadTest installs the built file
// in a temporary release root, starts the dispatcher with message 0, then compares the family
// header and the two written description files with what is expected. The plain Orb2Library test
// needs no host: it reads the file's ELF tables directly and opens it with dlopen. Both take the
// library from this one path.
std::filesystem::path orb2Library() { return twtest::binaryDir() / "orb2" / "ORB2.so"; }

// Names of the symbols a shared object defines in its dynamic symbol table.
std::vector<std::string> definedDynamicSymbols(const std::filesystem::path& file) {
    // Parses the file as 64-bit ELF by section headers. Structures are copied out with memcpy
    // because offsets into the byte string need not be aligned for them. A file shorter than the
    // ELF header gives an empty list.
    const std::string bytes = twtest::readFileBytes(file);
    std::vector<std::string> names;
    if (bytes.size() < sizeof(Elf64_Ehdr)) return names;
    Elf64_Ehdr eh;
    std::memcpy(&eh, bytes.data(), sizeof eh);
    for (int i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, bytes.data() + eh.e_shoff + static_cast<std::size_t>(i) * eh.e_shentsize, sizeof sh);
        if (sh.sh_type != SHT_DYNSYM) continue;
        // sh_link of a symbol table is the index of the section holding its names; st_name below
        // is an offset into that section.
        Elf64_Shdr strings;
        std::memcpy(&strings, bytes.data() + eh.e_shoff + static_cast<std::size_t>(sh.sh_link) * eh.e_shentsize,
                    sizeof strings);
        for (std::size_t off = sh.sh_offset; off + sizeof(Elf64_Sym) <= sh.sh_offset + sh.sh_size;
             off += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            std::memcpy(&sym, bytes.data() + off, sizeof sym);
            // Undefined entries are imports, and the table's leading null entry has no name;
            // neither is an export.
            if (sym.st_shndx == SHN_UNDEF || sym.st_name == 0) continue;
            names.emplace_back(bytes.data() + strings.sh_offset + sym.st_name);
        }
    }
    return names;
}

// Cuts from the first match through the next blank line, that line included. With text
// "A\r\n.X\r\n\r\nB" and first ".X", start is 3 and end is 5, so 6 characters are returned.
// Without a match the result is empty; without a blank line it runs to the end.
std::string block(const std::string& text, const std::string& first) {
    const auto start = text.find(first);
    if (start == std::string::npos) return {};
    const auto end = text.find("\r\n\r\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end + 4 - start);
}

class Orb2LoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before message 0, so the load line the test looks for can't stem from earlier
        // activity.
        CxLog::clear();
        ASSERT_EQ(ProcessADMsg(0, nullptr), 0);
    }
    void TearDown() override { ProcessADMsg(12, nullptr); }

    twtest::TempDir dir;
    // Declared after dir because it is built from dir.path(); it is also destroyed first, while
    // the folder still exists.
    vexarhost::HostEnvironment env{dir.path(), {{"ORB2.so", orb2Library()}}, ""};
};

TEST_F(Orb2LoadTest, LoadsByNameAndDescribesItself) {
    const std::string bin = (env.releaseRoot() / "bin").string();
    // The path expected is the one under the release root, not the build path that orb2Library()
    // returns.
    EXPECT_TRUE(CxLog::contains("INFORMATIONAL: Algorithm Family DLL " + bin + "/ORB2.so successfully loaded\n"));
    const t_AlgFamHeader* h = algdisp::family(3);
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->name, "ORB2");
    EXPECT_EQ(GetAlgorithmNumber(3, "Voiding"), 9);
    // Message 0 reached the Locator and the Short.
    EXPECT_EQ(h->descriptors[1]->threshTable->count, 9u);
    EXPECT_EQ(h->descriptors[4]->threshTable->count, 13u);

    const std::filesystem::path voz = env.releaseRoot() / "voz";
    std::filesystem::create_directories(voz);
    descfiles::writeFamilyAlgorithmNames(GetAlgFamTblPtr());
    descfiles::writeAlgorithmVersions(GetAlgFamTblPtr());
    const std::string names = twtest::readFileBytes(voz / "FAMALGNM.DAT");
    // The trailing space in the key keeps a longer family name that starts with ORB2 from
    // matching.
    EXPECT_TRUE(twtest::matchesGolden("vexar/tests/orb2/golden/FAMALGNM_ORB2.txt", block(names, ".FAMILY: ORB2 ")));
    EXPECT_TRUE(twtest::matchesGolden("vexar/tests/orb2/golden/ALGO_VER_ORB2.txt",
                                      twtest::readFileBytes(voz / "ALGO_VER.DAT")));
}

TEST(Orb2Library, ExportsOnlyTheFamilyHeaderAndAlwaysTheSameOne) {
    EXPECT_EQ(definedDynamicSymbols(orb2Library()), std::vector<std::string>{"GetFamilyHeaderAddr"});
    // RTLD_NOW resolves undefined functions at once, so a missing dependency fails here and not at
    // a later call.
    void* h = ::dlopen(orb2Library().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << ::dlerror();
    auto get = reinterpret_cast<t_GetFamilyHeaderAddr>(::dlsym(h, "GetFamilyHeaderAddr"));
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get(), get());
    // This is the mangled form of orb2::descriptor(int), an internal function that must stay
    // hidden.
    EXPECT_EQ(::dlsym(h, "_ZN4orb210descriptorEi"), nullptr);
    ::dlclose(h);
}

}  // namespace
