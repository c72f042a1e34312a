#ifndef GROWTEXT_H
#define GROWTEXT_H

/*
 * A text built piece by piece in one growing, NUL-terminated block: byte,
 * string and printf-style appends. The record belongs to the caller; the
 * block is the buffer's own and goes with text_destroy. Running out of
 * memory ends the process.
 */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct text_buffer {
    char *data; /* null until the first append */
    size_t capacity; /* bytes allocated in data: 0, or at least 10 */
    size_t length; /* bytes of text, without the terminating NUL */
} text_buffer;

void text_init(text_buffer *buffer);
/* Appends exactly n bytes, NUL bytes included. */
void text_append_n(text_buffer *buffer, const char *bytes, size_t n);
void text_append(text_buffer *buffer, const char *string);
/* Appends nothing when the formatting itself fails. */
void text_printf(text_buffer *buffer, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
/* Frees the block; the buffer is as after text_init and can be used again. */
void text_destroy(text_buffer *buffer);

#ifdef __cplusplus
}
#endif

#endif
