/*
 * Jobs pass through a queue to one worker thread, which starts each program, polls it until it
 * ends or times out, and keeps a line of text for what went wrong. The mutex guards the queue, the
 * problem list and both flags, and is released while a program runs so that run() and drain() stay
 * quick. wake_ tells the worker about jobs or stopping; idle_ tells flush() that the queue has run
 * dry.
 */
#include "platform/notify/CommandRunner.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/device/Spawn.h"

namespace pimpo {

bool onPath(const std::string& program) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // `<=` lets a trailing colon yield one last empty entry; an empty entry means the current
    // directory, so "/bin:" searches /bin and then ".".
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::filesystem::path dir =
            end > start ? std::filesystem::path(dirs.substr(start, end - start)) : ".";
        const std::filesystem::path candidate = dir / program;
        std::error_code ec;
        // Directories usually carry the execute bit too, so access() alone would accept them.
        if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate, ec))
            return true;
        start = end + 1;
    }
    return false;
}

// worker_ is the last member declared, so the mutex, queue and flags exist before the thread
// touches them.
CommandRunner::CommandRunner() : worker_([this] { work(); }) {}

CommandRunner::~CommandRunner() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, or the worker could miss the wake-up between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void CommandRunner::run(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void CommandRunner::flush() {
    std::unique_lock lock(mutex_);
    // A running job has already left the queue, so an empty queue alone does not mean idle.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::vector<std::string> CommandRunner::drain() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.swap(problems_);
    return out;
}

void CommandRunner::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        std::string problem = execute(job);
        lock.lock();
        busy_ = false;
        // Stored before idle_ is signalled and under the same lock, so a drain() after flush()
        // sees the last job's problem.
        if (!problem.empty()) problems_.push_back(std::move(problem));
        if (jobs_.empty()) idle_.notify_all();
    }
}

std::string CommandRunner::execute(const Job& job) const {
    if (job.argv.empty()) return {};
    pid_t pid = -1;
    const int rc = spawnProgram(job.argv, false, pid);
    if (rc != 0) return job.argv[0] + ": cannot start (" + std::strerror(rc) + ")";

    // Waits for this child only, and not for ever: a program stuck on a missing session bus
    // must not hold the queue.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done == -1 && errno != EINTR) return job.argv[0] + ": lost track of the process";
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child, which would otherwise stay as a zombie; a signal merely
            // restarts the wait.
            while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
            }
            return job.argv[0] + ": no answer after " + std::to_string(kTimeoutSeconds) + " s";
        }
        usleep(2000);
    }
    // 127 is the customary status for a command that was not found, so it is reported even when
    // reportStatus is off.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return job.argv[0] + ": not found";
    if (!job.reportStatus) return {};
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return job.argv[0] + ": exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return job.argv[0] + ": killed by signal " + std::to_string(WTERMSIG(status));
    return {};
}

}  // namespace pimpo
