#pragma once

#include "tables/ByteSource.hpp"

#include <string>

namespace drainage::cli {

// Reads a file by its path, or an open file descriptor such as standard input.
class FileSource : public ByteSource {
public:
    // Opens the file; raises InputOutputError with the system's reason.
    explicit FileSource(const std::string& path);
    // Reads a descriptor that stays open after the source is gone.
    FileSource(int descriptor, std::string name);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override;
    const std::string& Name() const { return name_; }

private:
    int descriptor_;
    bool owned_;
    std::string name_;
};

} // namespace drainage::cli
