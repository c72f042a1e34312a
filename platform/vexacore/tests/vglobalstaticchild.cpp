// A small program for the global-static test: each mode sets up one situation
// at exit and reports what happens on standard output.

#include "vglobalstatic.h"

#include <cstdio>
#include <cstring>

namespace
{
void say(const char *text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

struct First {
    int value = 41;
    ~First() { say("~First\n"); }
};
}

V_GLOBAL_STATIC(First, s_first)

namespace
{
struct Second {
    // Building the second object uses the first, so the first must outlive it.
    Second() { value = s_first->value + 1; }
    ~Second()
    {
        std::printf("~Second sees %d\n", s_first->value);
        std::fflush(stdout);
    }
    int value = 0;
};

struct Late {
    ~Late()
    {
        say("~Late\n");
        // Runs after the clean-up of s_first: this use must be fatal.
        std::printf("late value %d\n", s_first->value);
        std::fflush(stdout);
    }
};
}

V_GLOBAL_STATIC(Second, s_second)

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "plain") == 0) {
        std::printf("value %d\n", s_first->value);
        std::fflush(stdout);
        return 0;
    }
    if (std::strcmp(mode, "order") == 0) {
        std::printf("second %d\n", s_second->value);
        std::fflush(stdout);
        return 0;
    }
    if (std::strcmp(mode, "after") == 0) {
        static Late late;
        std::printf("value %d\n", s_first->value);
        std::fflush(stdout);
        return 0;
    }
    if (std::strcmp(mode, "unused") == 0)
        return s_first.exists() ? 3 : 0;
    std::fputs("usage: vglobalstaticchild plain|order|after|unused\n", stderr);
    return 2;
}
