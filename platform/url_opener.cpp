/*
 * Lets through only addresses that pass isOpenableAddress, starts the handler as a child process
 * and leaves a detached thread to wait for it. True means only that the program was started; its
 * exit status is collected and dropped.
 */
#include "platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "core/log.h"

extern char** environ;

namespace pikorin {

std::optional<pid_t> spawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::nullopt;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    // posix_spawnp returns its error number rather than setting errno, so the text comes from rc.
    trace("cannot start " + argv[0] + ": " + std::strerror(rc));
    return std::nullopt;
  }
  return pid;
}

bool spawnDetached(const std::vector<std::string>& argv) {
  const auto pid = spawnProgram(argv);
  if (!pid) return false;
  std::thread([p = *pid] {
    int status = 0;
    while (waitpid(p, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool XdgOpener::open(const std::string& address) {
  if (!isOpenableAddress(address)) return false;
  return launch_({"xdg-open", address});
}

}  // namespace pikorin
