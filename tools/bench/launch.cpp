// Times one run of a program as the process itself takes it: a monotonic
// clock read around exactly its fork, exec and wait, and its peak memory from
// the same wait. No shell, no time(1) in between, so the figures of a small
// program are not swamped by what starts it.
//   velmor-launch PROGRAM [ARG...]
// prints "MICROSECONDS MAXRSS_KB"; the program's own output goes to
// /dev/null. Ends with status 1 when the program fails or cannot be started.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long nowMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmor-launch PROGRAM [ARG...]\n");
        return 2;
    }
    // Opened before the clock starts: only the program is timed.
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) {
        std::perror("velmor-launch: /dev/null");
        return 1;
    }
    const long long start = nowMicroseconds();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("velmor-launch: fork");
        return 1;
    }
    if (pid == 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    pid_t waited;
    do
        waited = wait4(pid, &status, 0, &usage);
    while (waited < 0 && errno == EINTR);
    const long long end = nowMicroseconds();
    if (waited < 0) {
        std::perror("velmor-launch: wait4");
        return 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "velmor-launch: %s ended with %s %d\n", argv[1],
                     WIFEXITED(status) ? "status" : "signal", WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        return 1;
    }
    std::printf("%lld %ld\n", end - start, usage.ru_maxrss);
    return 0;
}
