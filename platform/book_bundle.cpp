/*
 * Reads and writes book bundles, which have an 8-byte magic, a little-endian 32-bit entry count,
 * an 8-byte (id, length) pair per entry, then every resource's bytes back to back in table order.
 * buildBookBundle writes this layout. parseBookBundle checks a buffer against it and turns the
 * table into offsets. readBookFile loads a file, up to a size limit, into memory for the parser.
 * Every failure returns 1 with a message in `error`.
 */
#include "platform/book_bundle.h"
#include "platform/translate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace {
// Least significant byte first: bytes 01 02 00 00 give 0x0201 = 513.
uint32_t readLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void putLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

int parse(const uint8_t* bytes, size_t size, std::vector<BundleEntry>& entries,
          std::string& error) {
    if (size < 12 || std::memcmp(bytes, kBundleMagic, 8) != 0) {
        error =
            translateText("CommandLine", VW_TR8("CommandLine", "not a book bundle (bad magic)"));
        return 1;
    }
    uint32_t count = readLe32(bytes + 8);
    // Dividing the room left by 8, rather than multiplying count by 8, cannot overflow; size is at
    // least 12 here, so size - 12 cannot wrap.
    if (count > kBundleMaxEntries || (size - 12) / 8 < count) {
        error = translateText(
            "CommandLine",
            VW_TR8("CommandLine", "book bundle: entry table runs past the end of the file"));
        return 1;
    }
    // The data starts right after the table, e.g. at 12 + 2 * 8 = 28 for two entries; 64 bits keep
    // offset + length from wrapping.
    uint64_t offset = 12 + uint64_t(count) * 8;
    std::set<uint32_t> seen;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = bytes + 12 + 8 * size_t(i);
        uint32_t id = readLe32(e);
        uint32_t length = readLe32(e + 4);
        if (id > 0xFFFF) {
            error = translateText(
                "CommandLine", VW_TR8("CommandLine", "book bundle: resource id %1 is above 65535"),
                {std::to_string(id)});
            return 1;
        }
        if (!seen.insert(id).second) {
            error = translateText("CommandLine",
                                  VW_TR8("CommandLine", "book bundle: resource %1 appears twice"),
                                  {std::to_string(id)});
            return 1;
        }
        if (offset + length > size) {
            error = translateText(
                "CommandLine",
                VW_TR8("CommandLine", "book bundle: resource %1 runs past the end of the file"),
                {std::to_string(id)});
            return 1;
        }
        entries.push_back({uint16_t(id), uint32_t(offset), length});
        offset += length;
    }
    // Every byte must belong to a resource: size 40 with two 4-byte entries ends at offset 36,
    // leaving 4 stray bytes.
    if (offset != size) {
        error = translateText(
            "CommandLine", VW_TR8("CommandLine", "book bundle: %1 stray bytes after the resources"),
            {std::to_string(size - offset)});
        return 1;
    }
    return 0;
}
} // namespace

int parseBookBundle(const uint8_t* bytes, size_t size, std::vector<BundleEntry>& entries,
                    std::string& error) {
    entries.clear();
    int result = parse(bytes, size, entries, error);
    // A failed parse leaves no partial list behind.
    if (result != 0) entries.clear();
    return result;
}

// Resources keep the order given, so each one's offset is the table's end plus the lengths before
// it.
std::vector<uint8_t> buildBookBundle(const std::vector<BundleResource>& resources) {
    std::vector<uint8_t> out(kBundleMagic, kBundleMagic + 8);
    putLe32(out, uint32_t(resources.size()));
    for (const BundleResource& r : resources) {
        putLe32(out, r.id);
        putLe32(out, uint32_t(r.bytes.size()));
    }
    for (const BundleResource& r : resources)
        out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    return out;
}

int readBookFile(const char* path, size_t limit, std::string& bytes, std::string& error) {
    bytes.clear();
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return 1;
    }
    struct stat st {};
    // A failed fstat does not stop the read; only a folder is turned away here.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = translateText("CommandLine", VW_TR8("CommandLine", "is a folder"));
        return 1;
    }
    // Read in steps up to one byte past the limit: a device or a pipe has no size to trust.
    char buffer[65536];
    std::string problem;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried, not treated as an error.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        // Exactly `limit` bytes still pass; one more fails. The message's MB figure rounds down,
        // e.g. a limit of 16 MiB shows 16.
        if (bytes.size() + size_t(n) > limit) {
            problem = translateText("CommandLine", VW_TR8("CommandLine", "is larger than %1 MB"),
                                    {std::to_string(limit / (1024 * 1024))});
            break;
        }
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    if (!problem.empty()) {
        error = problem;
        bytes.clear();
        return 1;
    }
    return 0;
}
