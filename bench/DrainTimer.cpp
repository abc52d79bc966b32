// Times whole programs for the filter benchmark scripts as cupsd runs a filter: each program's
// standard output is a pipe that this process drains (into /dev/null a copying program would
// do no work at all). The programs run in alternating rounds, so a slower or faster phase of
// the machine falls on all of them alike.
//
//   DrainTimer ROUNDS -- PROGRAM ARGS... [-- PROGRAM ARGS...]...
//
// Prints one line per program: "median=<seconds> min=<seconds> peak_kb=<KB> bytes=<bytes>",
// where peak_kb is the largest resident size of the program (and of the programs it waited
// for) over all rounds and bytes the output of its last round. A program that fails, or
// whose output differs in length between rounds, ends the run with status 1.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Program
{
    std::vector<char*> argv;
    std::vector<double> seconds;
    long peakKb = 0;
    long long bytes = -1;
};

struct Round
{
    double seconds = 0;
    long peakKb = 0;
    long long bytes = 0;
    bool ok = false;
};

Round stRunOnce(const Program& program)
{
    Round round;
    int out[2];
    if (pipe(out) != 0)
        return round;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return round;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        // The filter's DEBUG lines are not part of what is timed.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execvp(program.argv[0], program.argv.data());
        _exit(127);
    }
    close(out[1]);
    static char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof(buffer));
        if (n > 0) {
            round.bytes += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    close(out[0]);
    int status = 0;
    rusage usage = {};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    round.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    round.peakKb = usage.ru_maxrss;
    round.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return round;
}

double dMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: %s ROUNDS -- PROGRAM ARGS... [-- PROGRAM ARGS...]...\n",
                     argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    if (rounds < 1) {
        std::fprintf(stderr, "%s: ROUNDS must be at least 1\n", argv[0]);
        return 2;
    }
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            programs.emplace_back();
            continue;
        }
        programs.back().argv.push_back(argv[i]);
    }
    for (Program& program : programs) {
        if (program.argv.empty()) {
            std::fprintf(stderr, "%s: empty program\n", argv[0]);
            return 2;
        }
        program.argv.push_back(nullptr);
    }

    for (int r = 0; r < rounds; ++r) {
        for (Program& program : programs) {
            const Round round = stRunOnce(program);
            if (!round.ok || (program.bytes >= 0 && program.bytes != round.bytes)) {
                std::fprintf(stderr, "%s: %s failed or changed its output\n", argv[0],
                             program.argv[0]);
                return 1;
            }
            program.seconds.push_back(round.seconds);
            program.peakKb = std::max(program.peakKb, round.peakKb);
            program.bytes = round.bytes;
        }
    }
    for (const Program& program : programs) {
        std::printf("median=%.6f min=%.6f peak_kb=%ld bytes=%lld\n", dMedian(program.seconds),
                    *std::min_element(program.seconds.begin(), program.seconds.end()),
                    program.peakKb, program.bytes);
    }
    return 0;
}
