#pragma once
// Checks a file stream after an operation: returns when it is good, otherwise
// throws a FileReadException (input) or FileWriteException (output).

#include <istream>
#include <ostream>
#include <string>

class StreamStatus {
public:
    static void checkStreamStatus(const std::istream& in, const std::string& what = "Error reading file");
    static void checkStreamStatus(const std::ostream& out, const std::string& what = "Error writing file");
};
