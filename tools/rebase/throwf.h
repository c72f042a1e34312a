#ifndef THROWF_H
#define THROWF_H

// The error form of both Mach-O tools: a formatted text thrown as a character
// pointer and caught once in main.

[[noreturn]] void throwf(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif
