#include "throwf.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// The text of the last error stays reachable until the next one replaces it,
// so that the program that catches it never has to free it.
static char *lastError = nullptr;

void throwf(const char *format, ...)
{
    va_list list;
    va_start(list, format);
    char *text = nullptr;
    const int length = vasprintf(&text, format, list);
    va_end(list);
    if (length < 0 || !text)
        throw "out of memory formatting an error";
    free(lastError);
    lastError = text;
    throw static_cast<const char *>(text);
}
