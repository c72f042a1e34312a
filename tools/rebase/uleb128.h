#ifndef ULEB128_H
#define ULEB128_H

// Decoder of the unsigned LEB128 numbers of the rebase opcode stream.

#include <cstdint>

// Decodes one number starting at cursor, never reading at or past end, and
// leaves cursor after it. Throws "malformed uleb128" or "uleb128 too big".
uint64_t read_uleb128(const uint8_t *&cursor, const uint8_t *end);

#endif
