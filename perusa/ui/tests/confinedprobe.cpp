// What a confined program tries, one action per run: it exits 0 when the
// action succeeded and 1, with the reason on standard error, when it did not.
//   read FILE, write FILE, exec PROGRAM [ARGUMENTS], tcp PORT, udp PORT,
//   signal PID

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

int failed(const char *what)
{
    std::fprintf(stderr, "%s: %s\n", what, std::strerror(errno));
    return 1;
}

int connectTo(int type, int port)
{
    const int fd = socket(AF_INET, type, 0);
    if (fd < 0)
        return failed("socket");
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return failed("connect");
    if (send(fd, "x", 1, 0) != 1)
        return failed("send");
    return 0;
}

}

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const char *action = argv[1];
    const char *target = argv[2];
    if (!std::strcmp(action, "read")) {
        char byte;
        const int fd = open(target, O_RDONLY);
        if (fd < 0 || read(fd, &byte, 1) < 0)
            return failed("read");
        return 0;
    }
    if (!std::strcmp(action, "write")) {
        const int fd = open(target, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || write(fd, "x", 1) != 1)
            return failed("write");
        return 0;
    }
    if (!std::strcmp(action, "exec")) {
        execv(target, argv + 2);
        return failed("exec");
    }
    if (!std::strcmp(action, "tcp"))
        return connectTo(SOCK_STREAM, std::atoi(target));
    if (!std::strcmp(action, "udp"))
        return connectTo(SOCK_DGRAM, std::atoi(target));
    if (!std::strcmp(action, "signal"))
        return kill(pid_t(std::atoi(target)), 0) == 0 ? 0 : failed("signal");
    return 2;
}
