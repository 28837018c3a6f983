/*
 * Reads the ELF headers of a file and tells in words why it cannot be this program's module, or
 * gives nullopt when they fit. ModuleDamage opens the file through File, reads through ReadAt and
 * tests each table's extent with Inside. The checks build on one another: a header field is used
 * after the checks that make it readable, and a table is read after its bounds are known. The
 * contents of the segments are not read.
 */
#include "report/ModuleCheck.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace drainage::report {

namespace {

#if defined(__x86_64__)
constexpr int Machine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int Machine = EM_AARCH64;
#elif defined(__i386__)
constexpr int Machine = EM_386;
#else
constexpr int Machine = -1; // not checked
#endif

#if __SIZEOF_POINTER__ == 8
using Header = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
constexpr unsigned char Class = ELFCLASS64;
#else
using Header = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char Class = ELFCLASS32;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char ByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char ByteOrder = ELFDATA2MSB;
#endif

// Whether `count` items of `size` bytes from `offset` lie within a file of
// `fileSize` bytes, with no sum overflowing.
bool Inside(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t fileSize) {
    // Dividing the room left avoids a product that could overflow, and testing the offset first
    // keeps the subtraction from wrapping. With 100 bytes, offset 40 and size 32, 60 / 32 allows
    // one item, so a count of 2 fails. Size 0 is let through before the division.
    if (offset > fileSize || (size != 0 && count > (fileSize - offset) / size)) {
        return false;
    }
    return true;
}

bool ReadAt(int descriptor, void* buffer, std::size_t size, off_t offset) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        // One pread may give fewer bytes than asked, so the loop moves on by what came. A signal's
        // interruption is tried again; 0 means the file ended early and counts as failure.
        const ssize_t read = ::pread(descriptor, bytes, size, offset);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            return false;
        }
        bytes += read;
        size -= static_cast<std::size_t>(read);
        offset += read;
    }
    return true;
}

// Owns the descriptor and closes it on every way out of ModuleDamage. It holds -1 if the open
// failed, which the user must check. Copying is barred because two owners would close the same
// descriptor twice.
class File {
public:
    explicit File(const std::string& path)
        : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~File() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

std::optional<std::string> ModuleDamage(const std::string& path) {
    const File file(path);
    const auto damaged = [&path](const std::string& why) {
        return path + " is damaged or not this program's report library (" + why +
               "; install the program again)";
    };
    if (file.Descriptor() < 0) {
        return "cannot read " + path + ": " + std::strerror(errno);
    }
    struct stat status {};
    // Asked of the open descriptor, not the path, so the size belongs to the very file being read.
    // A directory can also be opened for reading, hence the test of its kind.
    if (::fstat(file.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return damaged("not a regular file");
    }
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    Header header{};
    if (fileSize < sizeof header || !ReadAt(file.Descriptor(), &header, sizeof header, 0)) {
        return damaged("shorter than a module's header");
    }
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return damaged("not a module");
    }
    // Class and byte order are single bytes, readable in any layout; e_machine means something
    // only once they match this build.
    if (header.e_ident[EI_CLASS] != Class || header.e_ident[EI_DATA] != ByteOrder ||
        (Machine >= 0 && header.e_machine != Machine)) {
        return damaged("built for another kind of machine");
    }
    if (header.e_type != ET_DYN) {
        return damaged("not a loadable module");
    }
    // The entry size must equal the struct's, as the table is later read straight into a vector of
    // ProgramHeader.
    if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0 ||
        !Inside(header.e_phoff, header.e_phnum, header.e_phentsize, fileSize)) {
        return damaged("its program headers are not within it");
    }
    // The section table often stands at the end of a module, so a file that lost its tail tends to
    // fail here. A module without sections skips the test.
    if (header.e_shnum != 0 &&
        !Inside(header.e_shoff, header.e_shnum, header.e_shentsize, fileSize)) {
        return damaged("cut short");
    }
    std::vector<ProgramHeader> segments(header.e_phnum);
    if (!ReadAt(file.Descriptor(), segments.data(), segments.size() * sizeof(ProgramHeader),
                static_cast<off_t>(header.e_phoff))) {
        return damaged("its program headers cannot be read");
    }
    for (const ProgramHeader& segment : segments) {
        // The size in the file counts, not the size in memory, which may be larger for data that
        // starts as zeros.
        if (!Inside(segment.p_offset, 1, segment.p_filesz, fileSize)) {
            return damaged("cut short");
        }
    }
    return std::nullopt;
}

} // namespace drainage::report
