/*
 * Reads and writes the values under the book key of the current user: numbers, UTF-16 strings,
 * byte blobs and 8-bit text. A read opens the key, queries the size, allocates through
 * checkedAlloc and returns a block the caller frees with plainFree. Every write goes through
 * writeValue. Between beginGatheredWrite and endGatheredWrite, writeValue queues the value in
 * appState instead of setting it, and endGatheredWrite then hands the whole queue to
 * setRegistryValues in one call. Removal is a write of type RegistryRemove, so it is queued the
 * same way.
 */
#include "state/book_key.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "platform/registry.h"
#include "platform/translate.h"
#include "state/registry_values.h"
#include "state/state.h"

namespace {
// The value's type and bytes in a new buffer of its size plus `extra` zero bytes.
uint8_t* readValue(const char16_t* name, uint32_t extra, uint32_t* length) {
    // The value is queried twice: the first query learns its size, the second fills the zeroed
    // buffer. The extra zero bytes stay after the data.
    RegistryKey key = openRegistryKey(kCurrentUser, kBookKey);
    if (!key) return nullptr;
    uint32_t size = 0;
    uint8_t* buffer = nullptr;
    if (queryRegistryValue(key, name, nullptr, nullptr, &size) == RegistryOk) {
        buffer = static_cast<uint8_t*>(checkedAlloc(size_t(size) + extra));
        if (buffer) {
            std::memset(buffer, 0, size_t(size) + extra);
            uint32_t got = size;
            // If the second read fails, the buffer is freed and null is returned, just as for a
            // missing value; *length is then left as the caller set it.
            if (queryRegistryValue(key, name, nullptr, buffer, &got) != RegistryOk) {
                plainFree(buffer);
                buffer = nullptr;
            } else if (length) {
                *length = got;
            }
        }
    }
    closeRegistryKey(key);
    return buffer;
}

// A value written while the save at exit gathers (appState.gatheredWrite) waits for its one
// write.
int writeValue(const char16_t* name, uint32_t type, const uint8_t* data, uint32_t size) {
    // The bytes and the name are copied into the queue, so the caller's buffer may go away at
    // once. Returning 1 here only means the value was queued; a failure shows only at
    // endGatheredWrite.
    if (appState.gatheredWrite.gathering) {
        appState.gatheredWrite.values.push_back(
            {name, type, std::vector<uint8_t>(data, data + size)});
        return 1;
    }
    // createRegistryKey, not openRegistryKey, so the first write also makes the key.
    RegistryKey key = createRegistryKey(kCurrentUser, kBookKey);
    if (!key) return 0;
    int result = setRegistryValue(key, name, type, data, size) == RegistryOk ? 1 : 0;
    closeRegistryKey(key);
    return result;
}

// Whether the value is stored, with its size in bytes in *size.
bool storedSize(const char16_t* name, uint32_t* size) {
    RegistryKey key = openRegistryKey(kCurrentUser, kBookKey);
    // The size is queried only when the key opened.
    bool present = key && queryRegistryValue(key, name, nullptr, nullptr, size) == RegistryOk;
    closeRegistryKey(key);
    return present;
}

// Counts the UTF-16 units before the terminator; text must not be null.
size_t unitsOf(const char16_t* text) {
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}
} // namespace

int32_t readBookNumber(const char16_t* name, int32_t defaultValue) {
    return readNumberValue(kBookKey, name, defaultValue);
}

int writeBookNumber(const char16_t* name, int32_t value) {
    return writeValue(name, RegistryNumber, reinterpret_cast<const uint8_t*>(&value), sizeof value);
}

char16_t* readBookString(const char16_t* name) {
    uint32_t length = 0, size = 0;
    // Twice the reported size, as the string reader always has: room for a terminator.
    if (!storedSize(name, &size)) return nullptr;
    // For example, "ab" is stored as 6 bytes, so the call asks for 6 + 8 extra: a 14-byte block
    // whose last 8 bytes are zero. A missing value returns null before any allocation.
    return reinterpret_cast<char16_t*>(readValue(name, size + 2, &length));
}

int writeBookString(const char16_t* name, const char16_t* text) {
    // The size includes the terminator: "ab" gives (2 + 1) * 2 = 6 bytes.
    return writeValue(name, RegistryString, reinterpret_cast<const uint8_t*>(text),
                      uint32_t((unitsOf(text) + 1) * sizeof(char16_t)));
}

uint8_t* readBookBytes(const char16_t* name, uint32_t* length) {
    return readValue(name, 0, length);
}

// When the value is missing, defaultBuffer comes back and *length is left untouched, so the caller
// must preset the length it pairs with that buffer. Only a result different from defaultBuffer is
// the caller's to free.
uint8_t* readBookBlob(const char16_t* name, uint8_t* defaultBuffer, uint32_t* length) {
    uint32_t size = 0;
    uint8_t* bytes = readValue(name, 0, &size);
    if (!bytes) return defaultBuffer;
    if (length) *length = size;
    return bytes;
}

int writeBookBytes(const char16_t* name, const char* text) {
    // strlen + 1, so the zero byte is stored with the text.
    return writeValue(name, RegistryBinary, reinterpret_cast<const uint8_t*>(text),
                      uint32_t(std::strlen(text) + 1));
}

int writeBookBlob(const char16_t* name, const uint8_t* bytes, uint32_t length) {
    return writeValue(name, RegistryBinary, bytes, length);
}

// buffer is left as it was when the value is missing, empty or starts with a zero byte. Otherwise
// at most n - 1 bytes are copied, stopping at the stored length or a zero byte, and a terminator
// always follows. For example, with n = 4 and "hello" stored, the result is "hel". n must be at
// least 1.
void readBookText8(const char16_t* name, char* buffer, int n) {
    uint32_t length = 0;
    uint8_t* bytes = readBookBytes(name, &length);
    if (bytes && length > 0 && bytes[0] != 0) {
        int i = 0;
        while (i < n - 1 && uint32_t(i) < length && bytes[i] != 0) {
            buffer[i] = char(bytes[i]);
            ++i;
        }
        buffer[i] = 0;
    }
    plainFree(bytes);
}

void beginGatheredWrite() {
    appState.gatheredWrite.gathering = true;
    // Values left queued from an earlier gather are dropped.
    appState.gatheredWrite.values.clear();
}

int removeBookValue(const char16_t* name) {
    return writeValue(name, RegistryRemove, nullptr, 0);
}

// Writes the gathered values in one go. Returns 1 when stored; 0 after saying on standard
// error that the settings could not be saved (the file keeps its old values).
int endGatheredWrite() {
    // Gathering is switched off first, so writes made after this call go straight to the registry.
    // The RegistryValue entries point into the queued names and bytes, so the queue must be
    // cleared only after setRegistryValues, as at the end here.
    appState.gatheredWrite.gathering = false;
    std::vector<RegistryValue> values;
    for (const PendingValue& v : appState.gatheredWrite.values)
        values.push_back({v.name.c_str(), v.type, v.bytes.data(), uint32_t(v.bytes.size())});
    // This text stays the error when the key cannot be made; setRegistryValues may replace it with
    // its own.
    const char* error = VW_TR8("CommandLine", "the settings folder cannot be made");
    RegistryKey key = createRegistryKey(kCurrentUser, kBookKey);
    int result = key && setRegistryValues(key, values.data(), values.size(), &error) == RegistryOk;
    closeRegistryKey(key);
    appState.gatheredWrite.values.clear();
    // The error is marked for translation in its own right, so it is translated before being put
    // in place of %1.
    if (!result)
        std::fprintf(stderr, "versewell: %s\n",
                     translateText("CommandLine",
                                   VW_TR8("CommandLine",
                                          "the settings were not saved (%1); the last saved ones "
                                          "stay"),
                                   {translateText("CommandLine", error)})
                         .c_str());
    return result;
}

int32_t readBookNumberIn(const char16_t* name, int32_t low, int32_t high, int32_t fallback,
                         bool* bad) {
    // For example, with the range 1..53, a stored 60 returns fallback and sets *bad. A missing
    // value also returns fallback, but storedSize then keeps *bad false.
    int32_t value = readBookNumber(name, fallback);
    bool outside = value < low || value > high;
    if (bad) {
        // Text that is no number gives whatever default is asked for.
        bool number = readBookNumber(name, 0) == readBookNumber(name, 1);
        uint32_t size = 0;
        *bad = storedSize(name, &size) && (outside || !number);
    }
    return outside ? fallback : value;
}
