// pikorin-test-server: the loopback game server for local play and tests.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "game_server.h"

namespace {

constexpr const char* kUsage =
    "usage: pikorin-test-server [--host ADDRESS] [--port N] [--key K] [--settings FILE] "
    "[--data-dir DIR]\n"
    "  --host      address to listen on (default 127.0.0.1, loopback only)\n"
    "  --port      port to listen on; 0 takes a free one (default 8787)\n"
    "  --key       the 19-character text key shared with the game\n"
    "  --settings  the game's settings file, to take the text key from\n"
    "  --data-dir  folder of the backup database (default: kept in memory)\n"
    "The first line printed is the base address served; the game's server setting takes it.\n";

// Returns the exit code, so main can report and leave in one statement. A server that fails to
// start also ends here, usage text included.
int fail(const std::string& message) {
  std::cerr << "pikorin-test-server: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  pikorin::server::ServerOptions options;
  options.port = 8787;
  // The starting key is the one in default settings. --key and --settings both overwrite it, so
  // whichever comes later on the command line wins.
  options.encryptKey = pikorin::Settings{}.encryptKey;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    // Every option except --help takes a value, and this is checked before the name is: an unknown
    // option in last place is reported as missing its value.
    if (i + 1 >= argc) return fail("missing value after " + std::string(arg));
    const std::string value = argv[++i];
    if (arg == "--host") {
      options.host = value;
    } else if (arg == "--port") {
      char* end = nullptr;
      const long port = std::strtol(value.c_str(), &end, 10);
      // For "80x" strtol stops at the x, so end is not at the terminator and the port is refused.
      // An empty value would pass that test, hence its own check; overflow yields a huge long that
      // fails the range.
      if (value.empty() || *end != '\0' || port < 0 || port > 65535)
        return fail("bad port " + value);
      options.port = static_cast<int>(port);
    } else if (arg == "--key") {
      options.encryptKey = value;
    } else if (arg == "--settings") {
      std::string error;
      const auto settings = pikorin::loadSettingsFile(value, error);
      if (!settings) return fail(error);
      options.encryptKey = settings->encryptKey;
    } else if (arg == "--data-dir") {
      options.databaseFile = value + "/pikorin-server.db";
    } else {
      return fail("unknown option " + std::string(arg));
    }
  }

  // Signals are taken by this thread alone, so the server's threads never see them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Must precede start, because new threads inherit the mask of their creator. sigwait also needs
  // the signals blocked, or their default action would end the process before stop runs.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  pikorin::server::GameServer server(options);
  std::string error;
  if (!server.start(error)) return fail(error);
  // endl flushes, so a script reading through a pipe gets the address before the wait below.
  std::cout << server.baseUrl() << std::endl;
  int received = 0;
  sigwait(&signals, &received);
  server.stop();
  return 0;
}
