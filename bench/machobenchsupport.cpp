/*
 * Starts programs without a shell, looks them up on PATH and handles files for the Mach-O
 * benchmarks through POSIX calls. The compiler and linker lookups share one PATH search, fed with
 * a plain name followed by versioned ones. The scratch folder is made on first request, and its
 * path stays in a static string that the exit handler reads to delete the folder through the same
 * program launcher. Failures come back as return values (-1, false or an empty string), so callers
 * have to check them.
 */
#include "machobenchsupport.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace MachOBench
{
int run(const std::vector<std::string> &command, const std::string &outputPath)
{
    std::vector<char *> argv;
    for (const std::string &a : command)
        argv.push_back(const_cast<char *>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer. The other entries borrow
    // the strings in command, which outlive the call.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file is opened as descriptor 1 in the child only, so this process keeps its own standard
    // output.
    if (!outputPath.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    // A program ended by a signal has no exit status, so it is reported as -1 like one that did
    // not start.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string findProgram(const std::vector<std::string> &names)
{
    const char *path = getenv("PATH");
    if (!path)
        return std::string();
    // Names form the outer loop, so an earlier name in a late folder wins over a later name in an
    // early one.
    for (const std::string &name : names) {
        std::string dirs(path);
        size_t start = 0;
        while (start <= dirs.size()) {
            const size_t end = dirs.find(':', start);
            const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // An empty entry, as in "/bin::/usr/bin", stands for the current folder.
            const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    return std::string();
}

static std::vector<std::string> versioned(const std::string &name)
{
    std::vector<std::string> names{name};
    // Newest first: "clang" gives clang, clang-20, clang-19 and so on down to clang-14.
    for (int v = 20; v >= 14; --v)
        names.push_back(name + "-" + std::to_string(v));
    return names;
}

std::string clang()
{
    return findProgram(versioned("clang"));
}

std::string ld64()
{
    return findProgram(versioned("ld64.lld"));
}

static std::string scratch;

static void removeScratch()
{
    if (!scratch.empty())
        run({"rm", "-rf", scratch});
}

std::string scratchDir()
{
    if (scratch.empty()) {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/machobench.XXXXXX";
        // mkdtemp writes the chosen name over the X characters, so it needs a writable,
        // null-terminated copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) {
            scratch = buffer.data();
            atexit(removeScratch);
        }
    }
    return scratch;
}

bool writeFile(const std::string &path, const std::string &contents)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts too.
    return fclose(file) == 0 && ok;
}

long long fileSize(const std::string &path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (long long)info.st_size : -1;
}

bool copyFile(const std::string &from, const std::string &to)
{
    const int in = open(from.c_str(), O_RDONLY);
    if (in < 0)
        return false;
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) {
        close(in);
        return false;
    }
    static std::vector<char> buffer(0x20000);
    bool ok = true;
    for (;;) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ssize_t done = 0;
        // write may take fewer bytes than asked, so the rest is offered again from where it
        // stopped.
        while (done < got) {
            const ssize_t now = write(out, buffer.data() + done, size_t(got - done));
            if (now <= 0) {
                ok = false;
                break;
            }
            done += now;
        }
        if (!ok)
            break;
    }
    close(in);
    return close(out) == 0 && ok;
}
}
