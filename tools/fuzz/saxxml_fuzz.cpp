// Fuzz target of the XML reader: the entry kept with the reader, run by libFuzzer.
#include <cstddef>
#include <cstdint>

int saxxmlFuzzOne(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { return saxxmlFuzzOne(data, size); }
