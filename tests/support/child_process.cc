#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vtr::testing {
namespace {

constexpr int kCannotStart = 127;

bool HasName(const std::vector<std::string>& env, std::string_view name) {
  return std::any_of(env.begin(), env.end(), [&](const std::string& entry) {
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
  _exit(kCannotStart);
}

}  // namespace

std::vector<std::string> ChildEnvironment(std::vector<std::string> env) {
  if (!HasName(env, "TERM")) env.push_back("TERM=ansi");
  if (!HasName(env, "PATH")) {
    const char* path = std::getenv("PATH");
    env.push_back(std::string("PATH=") + (path ? path : "/usr/bin:/bin"));
  }
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

void ExecChild(const char* dir, char* const* argv, char* const* envp) {
  // Dispositions and the mask the test process may have changed (an ignored SIGPIPE, a blocked
  // SIGHUP) would otherwise pass on to the program.
  for (int signal_number : {SIGPIPE, SIGHUP, SIGINT, SIGTERM, SIGQUIT}) {
    ::signal(signal_number, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (::chdir(dir) != 0) SayAndExit("cannot enter ", dir);
  ::execve(argv[0], argv, envp);
  SayAndExit("cannot start ", argv[0]);
}

int ExitCodeOfStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

void KillAndReap(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

std::chrono::milliseconds Remaining(std::chrono::steady_clock::time_point deadline) {
  return std::max(
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()),
      std::chrono::milliseconds{0});
}

bool TakeMatch(const std::string& received, size_t& matched_up_to, std::string_view text) {
  size_t found = received.find(text, matched_up_to);
  if (found == std::string::npos) return false;
  matched_up_to = found + text.size();
  return true;
}

}  // namespace vtr::testing
