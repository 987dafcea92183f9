#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// A program run with pipes to its standard input and output, its standard
// error to a file; read line by line with a deadline.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Start(const std::vector<std::string>& argv, const std::string& errorLog) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return false;
        mPid = ::fork();
        if (mPid < 0) return false;
        if (mPid == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            const int err = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) ::dup2(err, STDERR_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<char*> args;
            for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        mIn = in[1];
        mOut = out[0];
        return true;
    }

    bool Send(const std::string& line) {
        const std::string text = line + "\n";
        return mIn >= 0 && ::write(mIn, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    // Later searches look only at lines read after this call.
    void Mark() {
        Drain();
        mFrom = mLines.size();
    }

    // Reads lines until one since the mark contains `text`, for `seconds`
    // at most; every line read is kept in Lines().
    bool WaitFor(const std::string& text, int seconds) {
        if (Seen(text)) return true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd out{mOut, POLLIN, 0};
            if (::poll(&out, 1, 20) <= 0) continue;
            if (!ReadSome()) return false;
            if (Seen(text)) return true;
        }
        return false;
    }

    // The exit status once it ended within `seconds`, else -1.
    int Wait(int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (mPid > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(mPid, &status, WNOHANG) == mPid) {
                mPid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::usleep(10000);
        }
        return -1;
    }

    void Kill() {
        if (mPid > 0) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, nullptr, 0);
            mPid = -1;
        }
        if (mIn >= 0) ::close(mIn);
        if (mOut >= 0) ::close(mOut);
        mIn = mOut = -1;
    }

    const std::vector<std::string>& Lines() const { return mLines; }

private:
    bool Seen(const std::string& text) const {
        for (size_t i = mFrom; i < mLines.size(); ++i)
            if (mLines[i].find(text) != std::string::npos) return true;
        return false;
    }
    void Drain() {
        pollfd out{mOut, POLLIN, 0};
        while (mOut >= 0 && ::poll(&out, 1, 0) > 0 && ReadSome()) {
        }
    }
    bool ReadSome() {
        char buffer[1024];
        const ssize_t got = ::read(mOut, buffer, sizeof buffer);
        if (got <= 0) return false;
        mPartial.append(buffer, static_cast<size_t>(got));
        size_t end;
        while ((end = mPartial.find('\n')) != std::string::npos) {
            mLines.push_back(mPartial.substr(0, end));
            mPartial.erase(0, end + 1);
        }
        return true;
    }

    pid_t mPid = -1;
    int mIn = -1;
    int mOut = -1;
    std::string mPartial;
    std::vector<std::string> mLines;
    size_t mFrom = 0;
};
