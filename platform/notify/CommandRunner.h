#pragma once
// CommandRunner: runs programs one after another on a worker thread, each with its own argv and
// no shell, so a frame never waits for them. What went wrong comes back as text through drain(),
// to be logged on the frame loop.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pimpo {

class CommandRunner {
public:
    struct Job {
        std::vector<std::string> argv;  // argv[0] is looked up on PATH
        // Report a non-zero exit status (a program that is not there is always reported).
        bool reportStatus = true;
    };

    CommandRunner();
    // Finishes the queued jobs first.
    ~CommandRunner();
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    void run(Job job);
    // Waits until every job queued so far has ended.
    void flush();
    // The problems reported since the last call, oldest first.
    std::vector<std::string> drain();

    // A child that runs longer than this is killed (seconds).
    static constexpr int kTimeoutSeconds = 10;

private:
    void work();
    std::string execute(const Job& job) const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<std::string> problems_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

// Whether `program` names an executable file on PATH (or is a path to one).
bool onPath(const std::string& program);

}  // namespace pimpo
