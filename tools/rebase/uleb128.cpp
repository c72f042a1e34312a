#include "uleb128.h"

#include "throwf.h"

uint64_t read_uleb128(const uint8_t *&cursor, const uint8_t *end)
{
    uint64_t result = 0;
    unsigned bit = 0;
    uint8_t byte;
    do {
        if (cursor == end)
            throwf("malformed uleb128");
        byte = *cursor++;
        const uint64_t group = byte & 0x7F;
        if (bit >= 64 || ((group << bit) >> bit) != group)
            throwf("uleb128 too big");
        result |= group << bit;
        bit += 7;
    } while (byte & 0x80);
    return result;
}
