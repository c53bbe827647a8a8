/*
 * Prepares a program's strings before a fork, turns the child into that program, and helps the
 * parent wait for it, end it and read its status. The ChildCommand constructor fills the argument
 * and environment lists before taking pointers into them. Exec uses those pointers and never
 * returns: the child becomes the program or exits. The other functions keep no state, so the
 * caller holds the process id, the deadline and the match mark.
 */
#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace vtr::testing {
namespace {

constexpr int kCannotStart = 127;

bool HasName(const std::vector<std::string>& env, std::string_view name) {
  return std::any_of(env.begin(), env.end(), [&](const std::string& entry) {
    // The size test keeps entry[name.size()] inside the string, and the "=" keeps longer names
    // apart: "TERMINFO=x" does not count as TERM.
    return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
           entry[name.size()] == '=';
  });
}

[[noreturn]] void SayAndExit(const char* what, const char* name) {
  auto say = [](const char* text) { (void)!::write(2, text, std::strlen(text)); };
  say(what);
  say(name);
  say(": ");
  say(std::strerror(errno));
  say("\r\n");
  // _exit skips the exit handlers and stream buffers copied from the test process, which exit
  // would run and write out a second time.
  _exit(kCannotStart);
}

std::vector<std::string> ChildEnvironment(std::vector<std::string> env) {
  if (!HasName(env, "TERM")) env.push_back("TERM=ansi");
  if (!HasName(env, "PATH")) {
    const char* path = std::getenv("PATH");
    env.push_back(std::string("PATH=") + (path ? path : "/usr/bin:/bin"));
  }
  return env;
}

// The strings as execve takes them, ended by a null pointer; valid while `strings` lives.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildCommand::ChildCommand(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& dir, std::vector<std::string> env)
    : environment_(ChildEnvironment(std::move(env))), folder_(dir.string()) {
  arguments_.push_back(program);
  arguments_.insert(arguments_.end(), args.begin(), args.end());
  // Pointers are taken only after the last insert, because a growing vector moves its strings and
  // would leave them dangling.
  argv_ = Pointers(arguments_);
  envp_ = Pointers(environment_);
}

void ChildCommand::Exec() const {
  // Dispositions and the mask the test process may have changed (an ignored SIGPIPE, a blocked
  // SIGHUP) would otherwise pass on to the program.
  for (int signal_number : {SIGPIPE, SIGHUP, SIGINT, SIGTERM, SIGQUIT}) {
    ::signal(signal_number, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // The folder is entered before execve, so a relative program path is looked up from there.
  if (::chdir(folder_.c_str()) != 0) SayAndExit("cannot enter ", folder_.c_str());
  ::execve(argv_[0], argv_.data(), envp_.data());
  // Reached only when execve failed, since it does not return on success.
  SayAndExit("cannot start ", argv_[0]);
}

int ExitCodeOfStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A program ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

void KillAndReap(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  // A signal arriving during the wait is no reason to stop, so EINTR tries again; another error
  // ends the loop.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

std::chrono::milliseconds Remaining(std::chrono::steady_clock::time_point deadline) {
  // Rounding up turns 0.3 ms into 1 ms, so a wait does not end just before the deadline.
  return std::max(
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()),
      std::chrono::milliseconds{0});
}

bool TakeMatch(const std::string& received, size_t& matched_up_to, std::string_view text) {
  // With "abcabc" and the text "abc" the mark goes from 0 to 3, then to 6; a third call fails and
  // leaves it at 6.
  size_t found = received.find(text, matched_up_to);
  if (found == std::string::npos) return false;
  matched_up_to = found + text.size();
  return true;
}

}  // namespace vtr::testing
