// libFuzzer target: the whole rebase program on one input file, planned with
// the default addresses and once more below a given address.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int rebase_main(int argc, const char *argv[]);

static std::string inputPath()
{
    const char *dir = getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/rebasefuzz-" + std::to_string(getpid()) + ".dylib";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = inputPath();
    for (int pass = 0; pass < 2; ++pass) {
        FILE *file = fopen(path.c_str(), "wb");
        if (!file)
            return 0;
        fwrite(data, 1, size, file);
        fclose(file);
        const char *defaults[] = {"rebase", path.c_str(), nullptr};
        const char *below[] = {"rebase", "-high_address", "0x7000000", path.c_str(), nullptr};
        if (pass == 0)
            rebase_main(2, defaults);
        else
            rebase_main(4, below);
    }
    unlink(path.c_str());
    return 0;
}
