// The built filter when its surroundings fail: the reader of the job stream goes away,
// standard descriptors are closed, a signal ends the job, the wake-up helper never ends.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServiceProcess.h"
#include "psToQVZelPS/WakeOnLan.h"
#include "psToQVZelPS/tests/CustomizeRoot.h"
#include "psToQVZelPS/tests/FilterProcess.h"

namespace {

using filter_test::FilterResult;
using filter_test::sReadFile;
using filter_test::sShippedPpd;
using filter_test::stRunFilter;
using filter_test::TempDir;

using Clock = std::chrono::steady_clock;

const std::string kOrient0 =
    "<</PclOrientation 0>> /QVOptions /ProcSet findresource /setQVoptions get exec\n";

// A filter started as cupsd starts it (SIGPIPE at its default), reading its document from a
// file or from a pipe the test keeps, writing to a pipe the test reads; stderr to a file.
struct RunningFilter
{
    pid_t pid = -1;
    int out = -1;    // read end of the job stream
    int input = -1;  // write end of standard input when fed by the test
};

RunningFilter stStartFilter(const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& env,
                            const std::string& documentPath, const std::string& errPath)
{
    RunningFilter run;
    int out[2];
    int in[2] = {-1, -1};
    if (pipe(out) != 0 || (documentPath.empty() && pipe(in) != 0))
        return run;
    run.pid = fork();
    if (run.pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        int document = documentPath.empty() ? in[0] : open(documentPath.c_str(), O_RDONLY);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(document, 0);
        dup2(out[1], 1);
        dup2(err, 2);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<std::string> copies(args);
        std::string path = filter_test::sFilterPath();
        std::vector<char*> argv{path.data()};
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        closefrom(3);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    run.out = out[0];
    if (in[0] >= 0) {
        close(in[0]);
        run.input = in[1];
    }
    return run;
}

// The exit status once the filter has ended (killed after 30 s: a hang is a failure).
int iFinish(RunningFilter* run)
{
    int status = iWaitForChild(run->pid, 30000);
    if (status == -1) {
        kill(run->pid, SIGKILL);
        iWaitForChild(run->pid, 5000);
    }
    for (int* fd : {&run->out, &run->input}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
    return status;
}

// A document of many pages, so that every kind of job writes far more than a pipe holds.
std::string sLargeDocument(const TempDir& dir)
{
    std::string doc = "%!PS-Adobe-3.0\n%%Pages: 400\n%%EndComments\n%%BeginSetup\n%%EndSetup\n";
    const std::string filler = "% " + std::string(1000, 'x') + "\n";
    for (int page = 1; page <= 400; ++page)
        doc += "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\n" + filler +
               "showpage\n";
    doc += "%%EOF\n";
    const std::string path = dir.path() + "/large.ps";
    std::ofstream(path, std::ios::binary) << doc;
    return path;
}

struct JobKind
{
    const char* name;
    const char* options;
};

const JobKind kSpooledJobs[] = {
    {"booklet", "QVDuplex=BookletR"},
    {"poster", "Combination=2x2"},
    {"front cover", "FrontCoverPage=True FrontCoverOption=BlankPrinter"},
    {"plain job", ""},
};

TEST(FilterFaults, ReaderThatGoesAwayFailsTheJobAndLeavesNoSpoolFile)
{
    TempDir scratch;
    const std::string document = sLargeDocument(scratch);
    for (const JobKind& job : kSpooledJobs) {
        SCOPED_TRACE(job.name);
        TempDir tmp;
        const std::vector<std::pair<std::string, std::string>> env = {
            {"PPD", sShippedPpd()}, {"TMPDIR", tmp.path()}, {"QV_APPSUPPORT_ROOT", tmp.path()}};
        const std::vector<std::string> args = {"42", "user", "title", "1", job.options};
        const std::string errPath = scratch.path() + "/err";

        // The whole job stream would be far more than the pipe holds, so the cut falls
        // while the filter is still writing.
        const FilterResult whole =
            stRunFilter({"42", "user", "title", "1", job.options, document}, env, "");
        ASSERT_EQ(whole.status, 0) << whole.err;
        ASSERT_GT(whole.out.size(), 256u * 1024);

        RunningFilter run = stStartFilter(args, env, document, errPath);
        ASSERT_GT(run.pid, 0);
        char head[100];
        size_t got = 0;
        while (got < sizeof head) {
            const ssize_t n = read(run.out, head + got, sizeof head - got);
            ASSERT_GT(n, 0);
            got += static_cast<size_t>(n);
        }
        close(run.out);  // as `| head -c 100` does
        run.out = -1;
        const int status = iFinish(&run);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(sReadFile(errPath).find("ERROR: "), std::string::npos) << sReadFile(errPath);
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "a spool file was left";
    }
}

TEST(FilterFaults, ClosedStandardDescriptorsNeverCarryTheJob)
{
    struct Case
    {
        const char* name;
        int closed;
        bool documentNamed;  // else on standard input
        const char* options;
        int status;
    };
    const Case kCases[] = {
        {"standard output closed, spooled job", 1, false, "QVDuplex=BookletR", 1},
        {"standard output closed, plain job", 1, false, "", 1},
        {"standard input closed, document named", 0, true, "QVDuplex=BookletR", 0},
        {"standard error closed, spooled job", 2, false,
         "FrontCoverPage=True FrontCoverOption=BlankPrinter", 0},
    };
    // With the shipped customisation file the filter has diagnostics to write while it
    // spools; none of them may land in the job.
    CustomizeRoot root;
    root.vInstallText(CustomizeRoot::sReadFile(std::string(QV_SOURCE_DIR) +
                                               "/Resources/V4620/FilterCustomize.plist"));
    const std::string doc = "%!PS\n%%BeginSetup\n%%EndSetup\n%%Page: 1 1\nshowpage\n";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const std::string document = tmp.path() + "/job.ps";
        std::ofstream(document) << doc;
        const std::string outPath = tmp.path() + "/out";
        const std::string errPath = tmp.path() + "/err";
        const std::string spoolDir = tmp.path() + "/spool";
        std::filesystem::create_directory(spoolDir);
        const FilterResult normal = stRunFilter({"42", "user", "title", "1", c.options},
                                                {{"PPD", sShippedPpd()}, {"TMPDIR", spoolDir}},
                                                doc);
        ASSERT_EQ(normal.status, 0) << normal.err;

        const pid_t pid = fork();
        if (pid == 0) {
            int in = open(document.c_str(), O_RDONLY);
            int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            closefrom(3);
            close(c.closed);
            setenv("PPD", sShippedPpd().c_str(), 1);
            setenv("TMPDIR", spoolDir.c_str(), 1);
            std::string path = filter_test::sFilterPath();
            execl(path.c_str(), path.c_str(), "42", "user", "title", "1", c.options,
                  c.documentNamed ? document.c_str() : static_cast<char*>(nullptr),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        const int status = iWaitForChild(pid, 30000);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status) << sReadFile(errPath);
        if (c.closed == 1) {
            EXPECT_NE(sReadFile(errPath).find("ERROR: "), std::string::npos);
        } else {
            EXPECT_EQ(sReadFile(outPath), normal.out);
        }
        EXPECT_TRUE(std::filesystem::is_empty(spoolDir)) << "a spool file was left";
    }
}

TEST(FilterFaults, EndingSignalsRemoveTheSpoolFiles)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir tmp;
        const std::string spoolDir = tmp.path() + "/spool";
        std::filesystem::create_directory(spoolDir);
        RunningFilter run = stStartFilter({"42", "user", "title", "1", "QVDuplex=BookletR"},
                                          {{"PPD", sShippedPpd()}, {"TMPDIR", spoolDir}}, "",
                                          tmp.path() + "/err");
        ASSERT_GT(run.pid, 0);
        const std::string start = "%!PS\n%%Page: 1 1\nshowpage\n";
        ASSERT_EQ(write(run.input, start.data(), start.size()),
                  static_cast<ssize_t>(start.size()));
        // The job is spooling once spool file A is there; it waits for more input.
        auto deadline = Clock::now() + std::chrono::seconds(20);
        while (std::filesystem::is_empty(spoolDir) && Clock::now() < deadline)
            poll(nullptr, 0, 10);
        ASSERT_FALSE(std::filesystem::is_empty(spoolDir));
        kill(run.pid, signal);
        const int status = iFinish(&run);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_TRUE(std::filesystem::is_empty(spoolDir)) << "a spool file was left";
    }
}

// A device-service socket whose service has stalled: connections are queued, never served.
int iStalledServiceSocket(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 16) != 0)
        return -1;
    return fd;
}

// True when the process ends within the time: a process killed with SIGKILL is gone only
// once the kernel has torn it down, which can be a moment after its killer returned.
bool bEndsWithin(const std::string& pidText, int milliseconds)
{
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, std::stoi(pidText), 0));
    if (fd < 0)
        return errno == ESRCH;
    pollfd ended = {fd, POLLIN, 0};
    const bool gone = poll(&ended, 1, milliseconds) == 1;
    close(fd);
    return gone;
}

TEST(FilterFaults, WakeUpHelperThatDoesNotFinishCostsNoJob)
{
    struct Case
    {
        const char* name;
        bool realHelper;  // the built helper against a stalled service; else a hung program
    };
    const Case kCases[] = {
        {"the helper, with a service that never answers", true},
        {"a helper that never ends", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        TempDir support;
        const std::string dir =
            support.path() + "/QUARVOVELSTIN/V4620/Helpers/V4620Helper.app/Contents/MacOS";
        std::filesystem::create_directories(dir);
        const std::string helper = dir + "/V4620Helper";
        const std::string socketPath = support.path() + "/service.sock";
        int stalled = iStalledServiceSocket(socketPath);
        ASSERT_GE(stalled, 0);
        if (c.realHelper) {
            std::filesystem::create_symlink(QV_HELPER_PROGRAM, helper);
        } else {
            // It ignores SIGTERM and leaves a child of its own behind it.
            std::ofstream(helper) << "#!/bin/sh\ntrap '' TERM\necho $$ > '" << tmp.path()
                                  << "/helper.pid'\nsleep 600 &\necho $! > '" << tmp.path()
                                  << "/child.pid'\nwait\n";
            std::filesystem::permissions(helper, std::filesystem::perms::owner_all);
        }
        const std::string doc = "%!PS\n%%BeginSetup\n";
        auto start = Clock::now();
        const FilterResult result = stRunFilter(
            {"42", "user", "title", "1", "WoLEnable=True DestMacAddr=00:11:22:aa:bb:cc"},
            {{"PPD", sShippedPpd()},
             {"TMPDIR", tmp.path()},
             {"QV_APPSUPPORT_ROOT", support.path()},
             {"QV_SERVICE_SOCKET", socketPath}},
            doc);
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, doc + kOrient0) << "the job stream is complete";
        EXPECT_LE(seconds, kWakeOnLanHelperWaitSeconds + 5);
        if (!c.realHelper) {
            EXPECT_NE(result.err.find("DEBUG: "), std::string::npos) << result.err;
            for (const char* file : {"/helper.pid", "/child.pid"}) {
                std::string pid = sReadFile(tmp.path() + file);
                pid.erase(pid.find_last_not_of('\n') + 1);
                ASSERT_FALSE(pid.empty()) << file;
                EXPECT_TRUE(bEndsWithin(pid, 5000)) << file << " " << pid << " still runs";
            }
        }
        close(stalled);
    }
}

} // namespace
