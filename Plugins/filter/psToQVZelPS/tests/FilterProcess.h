#pragma once
// Runs the built filter as cupsd does: argv, PPD, TMPDIR and the roots in the environment,
// the document on standard input or as a file, and collects standard output, standard error
// and the exit status.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace filter_test {

struct FilterResult
{
    std::string out;
    std::string err;
    int status = -1; // exit status, or -1 when the filter did not exit normally
};

inline std::string sFilterPath()
{
    return QV_FILTER_PATH;
}

inline FilterResult stRunFilter(const std::vector<std::string>& args,
                                const std::vector<std::pair<std::string, std::string>>& env,
                                const std::string& input)
{
    int in[2];
    int out[2];
    int err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    signal(SIGPIPE, SIG_IGN);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        for (const auto& [name, value] : env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        std::string path = sFilterPath();
        argv.push_back(path.data());
        std::vector<std::string> copies(args);
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    FilterResult result;
    size_t written = 0;
    int inFd = in[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    bool outOpen = true;
    bool errOpen = true;
    while (outOpen || errOpen) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
        if (poll(fds, inFd >= 0 ? 3 : 2, 30000) <= 0)
            break;
        char buffer[65536];
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents == 0)
                continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof(buffer));
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                (i == 0 ? outOpen : errOpen) = false;
                (i == 0 ? out[0] : err[0]) = -1;
            }
        }
        if (inFd >= 0 && fds[2].revents != 0) {
            const ssize_t n = write(inFd, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<size_t>(n);
            if (n <= 0 || written == input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    if (inFd >= 0)
        close(inFd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The run failed the job on a "<FATAL>" condition: exit status 1, with debug (the text of its
// DEBUG line) and an ERROR line for the user on standard error.
inline void vExpectFatalRun(const FilterResult& run, const char* debug)
{
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(debug), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\nERROR: "), std::string::npos) << run.err;
}

// A private directory for one test, removed with everything in it.
class TempDir
{
public:
    TempDir()
    {
        char pattern[] = "/tmp/qvfilter.XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The whole file at path; empty when it cannot be read.
inline std::string sReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The PPD shipped for the V4620.
inline std::string sShippedPpd()
{
    return std::string(QV_SOURCE_DIR) + "/Resources/V4620/V4620.ppd";
}

// Job 7 with options and the document on standard input, the shipped PPD and dir as TMPDIR:
// how the layout tests run the filter.
inline FilterResult stRunJob(const TempDir& dir, const std::string& options,
                             const std::string& document)
{
    return stRunFilter({"7", "user", "title", "1", options},
                       {{"PPD", sShippedPpd()}, {"TMPDIR", dir.path()}}, document);
}

} // namespace filter_test
