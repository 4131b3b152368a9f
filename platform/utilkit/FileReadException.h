#pragma once
// A failure to read a file (error code 3).

#include "utilkit/FileException.h"

class FileReadException : public FileException {
public:
    static constexpr int code = 3;
    explicit FileReadException(const std::string& message) : FileException(message, code) {}
};
