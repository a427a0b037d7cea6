#pragma once
// Opening addresses with the desktop's handler, xdg-open. The program is started directly with an
// argument list, never through a shell, and only http, https and mailto addresses are passed on:
// file:, javascript: and other schemes could open local files or run code.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/device_services.h"
#include "core/net/openable_address.h"

namespace pikorin {

// Starts argv[0] (found on PATH) with the arguments as given; the child's id, or none on failure.
std::optional<pid_t> spawnProgram(const std::vector<std::string>& argv);
// spawnProgram, and the child is reaped in the background so no zombie stays behind.
bool spawnDetached(const std::vector<std::string>& argv);

class XdgOpener final : public UrlOpener {
 public:
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  explicit XdgOpener(Launcher launch = spawnDetached) : launch_(std::move(launch)) {}
  bool open(const std::string& address) override;

 private:
  Launcher launch_;
};

}  // namespace pikorin
