// The application launcher. Run as "<name>", it loads the entry module
// "vexainit4_<name>.so" and returns what the module's vexamain returns. The
// module is looked up beside the program first (../lib from its folder, as in
// the build tree and in an installed prefix), then in the installed library
// folder.

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return std::string();
    }
    path[length] = '\0';
    std::string folder(path);
    const std::string::size_type slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

std::string programName(const char *argv0)
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string name = length > 0 ? std::string(path, size_t(length)) : std::string(argv0 ? argv0 : "");
    const std::string::size_type slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
}

int main(int argc, char **argv)
{
    const std::string module = "vexainit4_" + programName(argc > 0 ? argv[0] : nullptr) + ".so";
    const std::string folder = programFolder();
    const std::string candidates[] = {folder + "/../lib/" + module, std::string(VEXAINIT_LIBDIR) + "/" + module};

    void *handle = nullptr;
    std::string errors;
    for (const std::string &candidate : candidates) {
        if (access(candidate.c_str(), F_OK) != 0) {
            continue;
        }
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (handle) {
            break;
        }
        errors += dlerror();
        errors += '\n';
    }
    if (!handle) {
        fprintf(stderr, "vexainit: could not load %s\n%s", module.c_str(), errors.c_str());
        return 1;
    }
    using Entry = int (*)(int, char **);
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "vexamain"));
    if (!entry) {
        fprintf(stderr, "vexainit: %s has no vexamain\n", module.c_str());
        return 1;
    }
    return entry(argc, argv);
}
