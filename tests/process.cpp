// Real processes for the tests: started with fork and execve, their output kept in files, polled until
// they end; a program that outlives the deadline is killed and reported as not having ended.
#include "process.h"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace proc {

// Far longer than any of these programs needs on a loaded machine: reaching it means a hang.
static const std::chrono::seconds DEADLINE(120);

// A file's bytes, for tests that compare what was kept; empty when it cannot be read.
std::string read_file(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void write_file(const std::string &path, const std::string &bytes)
{
    std::ofstream f(path, std::ios::binary);
    f << bytes;
    if (!f)
        throw std::runtime_error("cannot write " + path);
}

std::string build_dir()
{
    return BROTE_BUILD_DIR;
}

std::string scratch_dir()
{
    const char *tmp = getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/brote-test-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot make a scratch folder: " + std::string(strerror(errno)));
    return buf.data();
}

void remove_tree(const std::string &dir)
{
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The test's environment with the run's own variables added, replaced or taken out; a later one of those wins.
static std::vector<std::string> environment(const Job &job)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; e++)
        env.push_back(*e);
    for (const std::string &mine : job.env) {
        bool removed = mine.find('=') == std::string::npos;
        std::string name = removed ? mine + "=" : mine.substr(0, mine.find('=') + 1);
        for (auto it = env.begin(); it != env.end();)
            it = it->compare(0, name.size(), name) == 0 ? env.erase(it) : it + 1;
        if (!removed)
            env.push_back(mine);
    }
    return env;
}

static std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> p;
    for (std::string &s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

Run run(const Job &job)
{
    std::string logs = scratch_dir();
    std::string out_path = logs + "/out", err_path = logs + "/err";
    // Everything the child needs is made before the fork: between fork and exec only plain system calls.
    std::vector<std::string> args = job.argv, env = environment(job);
    std::vector<char *> argv = pointers(args), envp = pointers(env);
    int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const char *cwd = job.cwd.empty() ? nullptr : job.cwd.c_str();
    pid_t pid = fork();
    if (pid == 0) {
        if ((cwd && chdir(cwd) != 0) || dup2(null_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0)
            _exit(126);
        // A fresh process: the signals the test runner may ignore or block are the defaults again.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig : {SIGTERM, SIGINT, SIGHUP})
            signal(sig, SIG_DFL);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out_fd);
    close(err_fd);
    close(null_fd);

    Run r;
    auto deadline = std::chrono::steady_clock::now() + DEADLINE;
    int wstatus = 0;
    while (pid > 0) {
        pid_t done = waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) {
            r.ended = true;
            break;
        }
        if (!job.ready.empty() && !r.ready && read_file(out_path).find(job.ready) != std::string::npos) {
            r.ready = true;
            if (job.stop)
                kill(pid, job.stop);
            deadline = std::chrono::steady_clock::now() + DEADLINE;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (r.ended && WIFEXITED(wstatus))
        r.status = WEXITSTATUS(wstatus);
    if (r.ended && WIFSIGNALED(wstatus))
        r.signal = WTERMSIG(wstatus);
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    if (!job.ready.empty() && r.out.find(job.ready) != std::string::npos)
        r.ready = true;
    remove_tree(logs);
    return r;
}

std::string describe(const Run &r)
{
    std::string how = !r.ended     ? "did not end before the deadline"
                      : r.signal   ? "ended by signal " + std::to_string(r.signal)
                                   : "exited with status " + std::to_string(r.status);
    return how + (r.ready ? ", after saying it waits" : ", without saying it waits") + "\nstdout:\n" + r.out +
           "stderr:\n" + r.err;
}

}  // namespace proc
