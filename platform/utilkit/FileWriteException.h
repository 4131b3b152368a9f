#pragma once
// A failure to write a file (error code 4).

#include "utilkit/FileException.h"

class FileWriteException : public FileException {
public:
    static constexpr int code = 4;
    explicit FileWriteException(const std::string& message) : FileException(message, code) {}
};
