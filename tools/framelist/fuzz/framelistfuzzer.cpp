// libFuzzer target: the whole framelist program on one input file, with and
// without names.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int framelist_main(int argc, const char *argv[]);

static std::string inputPath()
{
    const char *dir = getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/framelistfuzz-" + std::to_string(getpid()) + ".o";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The listing itself is of no interest here.
    if (!freopen("/dev/null", "w", stdout))
        return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = inputPath();
    FILE *file = fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    const char *named[] = {"framelist", path.c_str(), nullptr};
    const char *anonymous[] = {"framelist", "-no_symbols", path.c_str(), nullptr};
    framelist_main(2, named);
    framelist_main(3, anonymous);
    unlink(path.c_str());
    return 0;
}
