/*
 * Checks an address and hands it to the desktop's opener as a separate process. XdgOpener::open
 * refuses anything but http, https and mailto before launching. spawnDetached builds on
 * spawnProgram and adds a thread that waits for the child.
 */
#include "core/net/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "core/log.h"

extern char** environ;

namespace pikorin {

namespace {

// Gives the part before the first ":" in lower case, or an empty string when it is missing or
// malformed.
std::string lowerScheme(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(address.substr(0, colon));
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(scheme[0])) return {};
  for (char& c : scheme) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return {};
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return scheme;
}

}  // namespace

bool isOpenableAddress(std::string_view address) {
  const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
  if (!clean) return false;
  const std::string scheme = lowerScheme(address);
  if (scheme == "mailto") return true;
  if (scheme != "http" && scheme != "https") return false;
  const std::string_view rest = address.substr(scheme.size() + 1);
  return rest.starts_with("//") && rest.size() > 2 && rest[2] != '/';
}

std::optional<pid_t> spawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::nullopt;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow from argv, which must stay unchanged until the spawn returns; the list
  // must end in a null.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns its error number directly, so the message uses rc and not errno.
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    trace("cannot start " + argv[0] + ": " + std::strerror(rc));
    return std::nullopt;
  }
  return pid;
}

bool spawnDetached(const std::vector<std::string>& argv) {
  const auto pid = spawnProgram(argv);
  if (!pid) return false;
  // Waiting reaps the child, which would otherwise stay a zombie. The pid is copied because the
  // thread outlives this call.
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
