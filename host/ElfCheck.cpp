// Reading a library's ELF headers with checked reads.
#include "ElfCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Decides from the headers alone whether a file can be loaded as a shared object here, and words
// the first obstacle as a message; an empty string means none was found. ElfProblem owns the
// descriptor and Check runs the tests, reading through ReadAt. The tests go from the outside in:
// file kind and size, identification bytes, machine and type, program header table, then each
// loadable segment. Each step relies on the earlier ones, so a field is used only after the bytes
// holding it are known to be present.
static_assert(sizeof(void*) == 8, "the host loads 64-bit libraries");

#if defined(__x86_64__)
constexpr uint16_t ThisMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t ThisMachine = EM_AARCH64;
#else
#error "the host knows the ELF machine of x86-64 and aarch64 only"
#endif
constexpr unsigned char ThisByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

std::string MachineName(uint16_t machine) {
    switch (machine) {
        case EM_X86_64: return "x86-64";
        case EM_AARCH64: return "aarch64";
        case EM_386: return "32-bit x86";
        case EM_ARM: return "32-bit Arm";
        case EM_RISCV: return "RISC-V";
        default: return "machine " + std::to_string(machine);
    }
}

std::string TypeName(uint16_t type) {
    switch (type) {
        case ET_EXEC: return "an executable";
        case ET_REL: return "an object file";
        case ET_CORE: return "a core dump";
        default: return "an ELF file of type " + std::to_string(type);
    }
}

// Reads `size` bytes at `offset` whole; returns the error, empty on success.
std::string ReadAt(int fd, void* buffer, size_t size, off_t offset) {
    // pread may return fewer bytes than asked, so pointer, remaining size and offset move on
    // together until nothing is left. A size of 0 succeeds at once, which covers a file with no
    // program headers.
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        ssize_t got = pread(fd, bytes, size, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::strerror(errno);
        // Reached when the file shrinks after fstat measured it, since pread gives 0 at the end of
        // the file.
        if (got == 0) return "the file ended while it was read";
        bytes += got;
        size -= static_cast<size_t>(got);
        offset += got;
    }
    return "";
}

// `offset` and `bytes` come from the file: their sum may wrap, and is only for the message.
std::string CutShort(uint64_t size, const std::string& part, uint64_t offset, uint64_t bytes) {
    // Offset UINT64_MAX - 10 with 100 bytes is reported as ending at UINT64_MAX, not at a small
    // wrapped number.
    uint64_t end = offset > UINT64_MAX - bytes ? UINT64_MAX : offset + bytes;
    return "cut short at " + std::to_string(size) + " bytes: " + part + " ends at byte " + std::to_string(end);
}

std::string Check(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    uint64_t size = static_cast<uint64_t>(info.st_size);
    if (size == 0) return "the file is empty";

    Elf64_Ehdr header{};
    size_t headerBytes = size < sizeof header ? size : sizeof header;
    if (std::string error = ReadAt(fd, &header, headerBytes, 0); !error.empty()) return error;
    const unsigned char* ident = header.e_ident;
    // Only the bytes that exist are compared: a two-byte file holding the start of the magic
    // passes here and is then reported as cut short, while two other bytes make it no ELF file.
    if (std::memcmp(ident, ELFMAG, headerBytes < SELFMAG ? headerBytes : SELFMAG) != 0) return "not an ELF file";
    if (headerBytes < EI_NIDENT) return CutShort(size, "the ELF header", 0, sizeof header);
    if (ident[EI_CLASS] != ELFCLASS64)
        return ident[EI_CLASS] == ELFCLASS32 ? "a 32-bit ELF file, not 64-bit"
                                             : "an ELF file of unknown class " + std::to_string(ident[EI_CLASS]);
    if (ident[EI_DATA] != ThisByteOrder)
        return ThisByteOrder == ELFDATA2LSB ? "not a little-endian ELF file" : "not a big-endian ELF file";
    if (ident[EI_VERSION] != EV_CURRENT) return "an ELF file of unknown version " + std::to_string(ident[EI_VERSION]);
    // Tested after the identification bytes, so a truncated 32-bit file is still described by its
    // class rather than its length.
    if (headerBytes < sizeof header) return CutShort(size, "the ELF header", 0, sizeof header);
    if (header.e_machine != ThisMachine)
        return "built for " + MachineName(header.e_machine) + ", not " + MachineName(ThisMachine);
    if (header.e_type != ET_DYN) return TypeName(header.e_type) + ", not a shared object";
    // The table is read below straight into an array of Elf64_Phdr, which is right only when the
    // file's entries have that same size.
    if (header.e_phentsize != sizeof(Elf64_Phdr))
        return "program header entries of " + std::to_string(header.e_phentsize) + " bytes, not " +
               std::to_string(sizeof(Elf64_Phdr));

    // Offsets and sizes from the file are compared with its size without a sum that could wrap.
    uint64_t tableBytes = uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
    // The first test keeps the subtraction from going below zero. In a 1000-byte file, three
    // entries of 56 bytes at offset 900 need 168 bytes where 100 remain, so the table is said to
    // end at byte 1068.
    if (header.e_phoff > size || tableBytes > size - header.e_phoff)
        return CutShort(size, "the program header table", header.e_phoff, tableBytes);
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (std::string error = ReadAt(fd, segments.data(), tableBytes, static_cast<off_t>(header.e_phoff)); !error.empty())
        return error;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Elf64_Phdr& segment = segments[i];
        if (segment.p_type != PT_LOAD) continue;
        // p_filesz is compared rather than p_memsz because the memory beyond the file's part, such
        // as zeroed data, takes no bytes in the file.
        if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset)
            return CutShort(size, "the loadable segment of program header " + std::to_string(i), segment.p_offset,
                            segment.p_filesz);
    }
    return "";
}

}  // namespace

// The message is built before close runs, so close cannot disturb the errno it was made from.
std::string ElfProblem(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    std::string problem = Check(fd);
    close(fd);
    return problem;
}
