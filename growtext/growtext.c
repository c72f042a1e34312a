#define _GNU_SOURCE
#include "growtext.h"

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The smallest block the buffer ever allocates. */
enum { minimum_capacity = 10 };

/* Room for extra more bytes after the text; the block grows to exactly the
 * size needed. A need too large to count is treated like a failed
 * allocation. */
static void text_alloc(text_buffer *buffer, size_t extra)
{
    if (extra > SIZE_MAX - buffer->length)
        abort();
    size_t need = buffer->length + extra;
    if (need <= buffer->capacity)
        return;
    if (need < minimum_capacity)
        need = minimum_capacity;
    char *data = realloc(buffer->data, need);
    if (!data)
        abort();
    buffer->data = data;
    buffer->capacity = need;
}

void text_init(text_buffer *buffer)
{
    buffer->capacity = 0;
    buffer->length = 0;
    buffer->data = NULL;
}

void text_append_n(text_buffer *buffer, const char *bytes, size_t n)
{
    if (n == SIZE_MAX) /* no room for the terminating NUL */
        abort();
    text_alloc(buffer, n + 1);
    if (n)
        memcpy(buffer->data + buffer->length, bytes, n);
    buffer->length += n;
    buffer->data[buffer->length] = '\0';
}

void text_append(text_buffer *buffer, const char *string)
{
    text_append_n(buffer, string, strlen(string));
}

void text_printf(text_buffer *buffer, const char *format, ...)
{
    char *formatted = NULL;
    va_list arguments;
    va_start(arguments, format);
    const int written = vasprintf(&formatted, format, arguments);
    va_end(arguments);
    if (written < 0)
        return;
    text_append(buffer, formatted);
    free(formatted);
}

void text_destroy(text_buffer *buffer)
{
    buffer->capacity = 0;
    buffer->length = 0;
    free(buffer->data);
    buffer->data = NULL;
}
