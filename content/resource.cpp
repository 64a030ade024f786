/*
 * Loads a book resource and expands its compressed record into a newly allocated buffer.
 * LoadBookResource finds and loads the raw bytes, expandResource checks the 6-byte prefix and
 * 4-byte record header against the size, OpenCompressedRecord reads the packed and plain lengths,
 * and UnCompress decodes the tokens into a buffer of the plain length plus padding. Each step
 * returns null on failure and, when errorOut is given, stores an error code in it.
 */
#include "content/resource.h"

#include <algorithm>
#include <cstring>

#include "content/expand_bulk.h"
#include "platform/memory.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/translate.h"

namespace {
void setError(int* errorOut, int code) {
    if (errorOut) *errorOut = code;
}
uint16_t readBe16(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}
} // namespace

// A number below 1 returns null without setting an error.
uint8_t* LoadBookResource(int number, int* errorOut) {
    if (number - 1 < 0) return nullptr;
    uint16_t id = bookResourceId(number);
    ResourceHandle resource = findResource(kRawDataResource, id);
    if (!resource) {
        setError(errorOut, ResourceNotFound);
        return nullptr;
    }
    uint32_t size = resourceSize(resource);
    const uint8_t* bytes = size ? loadResource(resource) : nullptr;
    if (!bytes) {
        setError(errorOut, ResourceUnavailable);
        return nullptr;
    }
    return expandResource(bytes, size, errorOut);
}

// Byte 0 holds the outer length and the record starts at byte 6, its first two big-endian words
// being the packed and plain lengths.
uint8_t* expandResource(const uint8_t* bytes, uint32_t size, int* errorOut) {
    // The prefix and record header must be there, and the packed data must lie inside the
    // resource, whatever its header claims.
    if (size < 10 || size - 10 < readBe16(bytes + 6)) {
        setError(errorOut, BadRecordHeader);
        return nullptr;
    }
    return OpenCompressedRecord(bytes + 6, readBe16(bytes), errorOut);
}

uint8_t* OpenCompressedRecord(const uint8_t* record, uint16_t outerLength, int* errorOut) {
    if (outerLength < 5) {
        setError(errorOut, BadRecordHeader);
        return nullptr;
    }
    uint16_t packedLength = readBe16(record);
    if (packedLength == 0) {
        setError(errorOut, BadRecordHeader);
        return nullptr;
    }
    CompressedDescriptor descriptor{record + 4, packedLength, readBe16(record + 2)};
    return UnCompress(&descriptor, errorOut);
}

uint8_t* UnCompress(const CompressedDescriptor* descriptor, int* errorOut) {
    if (!descriptor || descriptor->plainLength == 0 || !descriptor->source) {
        setError(errorOut, BadDescriptor);
        return nullptr;
    }
    uint8_t* buffer = static_cast<uint8_t*>(plainAlloc(descriptor->plainLength + kExpandPadding));
    if (!buffer) {
        setError(errorOut, ResourceUnavailable);
        return nullptr;
    }
    uint8_t* out = buffer;
    uint8_t* const outEnd = buffer + descriptor->plainLength;
    const uint8_t* src = descriptor->source;
    const uint8_t* const srcEnd = src + descriptor->sourceLength;
    bool bad = !expandBulk(buffer, out, outEnd, src, srcEnd);

    // The last tokens, each cut where the output ends.
    while (!bad && out < outEnd && src < srcEnd) {
        uint8_t c = *src++;
        if (c >= 0x01 && c <= 0x08) {
            // A literal run, cut where the output ends; the bytes it needs must be there.
            size_t n = std::min<size_t>(c, size_t(outEnd - out));
            if (size_t(srcEnd - src) < n) {
                bad = true;
                break;
            }
            std::memcpy(out, src, n);
            out += n;
            src += n;
        } else if (c < 0x80) {
            *out++ = c;
        } else if (c < 0xC0) {
            if (src >= srcEnd) {
                bad = true;
                break;
            }
            // Two bytes give an 11-bit distance (bits 3 to 13) and a length of the low 3 bits plus
            // 3: bytes 0x80 0x1A make v 0x801A, distance 3 and length 5, so the copy overlaps.
            unsigned v = unsigned(c) << 8 | *src++;
            size_t distance = (v >> 3) & 0x7FF;
            // A zero distance, or one reaching before the buffer's start, fails the stream.
            if (distance == 0 || distance > size_t(out - buffer)) {
                bad = true;
                break;
            }
            size_t n = std::min<size_t>((v & 7) + 3, size_t(outEnd - out));
            const uint8_t* from = out - distance;
            if (distance >= n) {
                std::memcpy(out, from, n);
                out += n;
            } else {
                // An overlapping copy repeats the bytes it is writing, one at a time.
                for (size_t i = 0; i < n; ++i)
                    *out++ = from[i];
            }
        } else {
            *out++ = ' ';
            // A byte from 0xC0 up gives a space, then itself less 0x80, so 0xE1 gives a space and
            // 0x61; the second byte is dropped when the space filled the output.
            if (out < outEnd) *out++ = uint8_t(c ^ 0x80);
        }
    }

    // The tokens must fill exactly the plain length; on failure the buffer is freed and a message
    // box is shown before the error is set.
    if (bad || out != outEnd) {
        plainFree(buffer);
        showMessageBox(nullptr, VW_TR("Messages", "UnCompress() buffer error!"), nullptr,
                       MessageBoxOk);
        setError(errorOut, BufferError);
        return nullptr;
    }
    // On success the padding past the plain text is zeroed, and the caller gets the buffer.
    std::memset(outEnd, 0, kExpandPadding);
    return buffer;
}
