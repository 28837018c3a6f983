#pragma once

#include "tables/ByteSink.hpp"

#include <string>

namespace drainage::cli {

// Writes to an open file descriptor such as standard output.
class FileSink : public ByteSink {
public:
    FileSink(int descriptor, std::string name);
    void Write(std::string_view bytes) override;

private:
    int descriptor_;
    std::string name_;
};

} // namespace drainage::cli
