// A small program for the converter record test: "late" makes a converter
// from an exit handler that runs after the record's clean-up.

#include "converter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
void lateConverter()
{
    Mensura::Converter converter;
    std::printf("late converter built with %d categories\n", int(converter.categories().size()));
    std::fflush(stdout);
}
}

int main(int argc, char **argv)
{
    const bool late = argc > 1 && std::strcmp(argv[1], "late") == 0;
    // Registered before the first converter, so it runs after the clean-up.
    if (late)
        std::atexit(lateConverter);
    Mensura::Converter converter;
    std::printf("%d categories\n", int(converter.categories().size()));
    std::fflush(stdout);
    return 0;
}
