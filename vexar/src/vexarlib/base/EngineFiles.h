#pragma once
// The engine's roots, directory names and file names, and its last-error text.
// Paths are built in the machine's Windows form ("\" separators); open them
// through enginepaths (EnginePaths.h). Roots come from the environment
// (FPXROOT as the base of the defaults, RELROOT, NDFROOT, RTFROOT, RESROOT,
// VUEROOT, IASROOT, CADROOT), or in unit-testing mode from the "k7r" folder of
// the working directory. The roots, the CAD context and the last-error record
// are process-wide and guarded by one lock.

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

// Roots and context.
void initEngineRoots();
void initUnitTestRoots();
void setCadContext(int32_t flags, const char* name, int32_t major, int32_t minor);
std::string getCadRoot();
// Replaces the CAD root; returns its length plus one.
int32_t setCadRoot(std::string_view text);
std::string getRtfRoot();
std::string getResRoot();
std::string getVozRoot();
std::string getRelRoot();
std::string getNdfRoot();
std::string getVueRoot();
std::string getConfigDirectory();  // REL + "CONFIG\"
std::string getCalibDirectory();   // REL + "CALIB\"

// Hashed names.
std::string hashName(std::string_view name);  // a plain copy in unit-testing mode
uint32_t hashModulo(std::string_view text, uint32_t modulus);
std::string intToBase(uint32_t value, uint32_t base);

// Load tree (the CAD-version tree when bit 0 of the CAD flags is set) and RTF tree.
// A null panel name stands for the CAD context's name.
std::string getPanelLoadDirectory(const char* panel);
std::string getPanelLoadFile(const char* panel, std::string_view file);
std::string getBoardLoadDirectory(const char* panel, std::string_view board);
std::string getBoardLoadFile(const char* panel, std::string_view board, std::string_view file);
std::string getPanelRtfDirectory(std::string_view panel);
std::string getPanelRtfFile(std::string_view panel, std::string_view file);
std::string getBoardRtfDirectory(std::string_view panel, std::string_view board);
std::string getBoardRtfFile(std::string_view panel, std::string_view board, std::string_view file);

std::string getNumberedFileName(std::string_view name, std::string_view directory, std::string_view extension,
                                int32_t number);
std::string getResultCopyName(std::string_view name, int32_t number);
std::string getResFileName(std::string_view first, std::string_view second);
std::string nextNumberedName(std::string_view name);

// Named files.
std::string getPanelFile(const char* panel);
std::string getBoardFile(const char* panel);
std::string getPanelThresholdsFile(const char* panel);
std::string getAlgoVerRtfFile(const char* panel);
std::string getSliceZsFile(const char* panel, std::string_view board);
std::string getViewListFile(const char* panel, std::string_view board);
std::string getViewDzFile(const char* panel, std::string_view board);
std::string getSubviewsFile(const char* panel, std::string_view board);
std::string getJointListFile(const char* panel, std::string_view board);
std::string getAlgoCfgFile(const char* panel, std::string_view board);
std::string getSliceAlgFile(const char* panel, std::string_view board);
std::string getAlgoListFile(const char* panel, std::string_view board);
std::string getFovXrefFile(const char* panel, std::string_view board);
std::string getLearnedJointFile(const char* panel, std::string_view board);
std::string getLearnedSubtypeFile(const char* panel, std::string_view board);
std::string getReportCadLoadFile(const char* panel, std::string_view board);
std::string getMatAutoFile(std::string_view panel);
std::string getRtfThresholdsFile(std::string_view panel);
std::string getLearnedJointTempFile(std::string_view panel, std::string_view board);
std::string getLearnedSubtypeTempFile(std::string_view panel, std::string_view board);
std::string getMachineThresholdsFile();
std::string getRailAdjFile();
std::string getSolderThicknessTableFile(int32_t first, int32_t second);
std::string getFgFovFile(int32_t fovSize);
std::string getNfgFovFile(int32_t fovSize);
std::string getResFmtFile();
std::string getDResFmtFile();
std::string getCustDefNorFile();
std::string getCustDefDiaFile();
std::string getCustDefName();
std::string getAlgoVerFile();
std::string getFamAlgNmFile();
std::string getDefaultThresholdsFile();
std::string getDiagBitsFile();
std::string getLearnSubtypeBitsFile();
std::string getLearnJointBitsFile();
std::string getMeasBitsFile();

// The machine id for results file names: "MachineId=" of <REL>/config/machine.cfg;
// "" when the file or the key is missing or the value has more than 31 characters.
std::string readMachineId();

// Last-error record ("NO ERROR" until the first report). The text is cut at 255
// characters; a text that may hold "%" is passed as the argument of "%s".
void setLastErrorText(std::string_view module, int32_t code, int32_t systemError, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
std::string getLastErrorText();
int32_t getLastErrorCode();

// String routines.
std::string appendBackslash(std::string_view source);
std::string getNthToken(int32_t n, std::string_view text, std::string_view delimiters);
