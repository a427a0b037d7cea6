// pikorin-server: the loopback game server for local play and tests.
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "core/data_dir.h"
#include "core/settings.h"
#include "game_server.h"

namespace {

constexpr const char* kUsage =
    "usage: pikorin-server [--host 127.0.0.1] [--port N] [--settings FILE] [--data-dir DIR]\n"
    "       pikorin-server [--settings FILE] --print-game-server | --print-room-service\n"
    "  --host      address to listen on (default 127.0.0.1, loopback only)\n"
    "  --port      port to listen on; 0 takes a free one (default 8787)\n"
    "  --settings  the game's settings file, to take the text key from\n"
    "  --data-dir  folder of the server database pikorin-server.db (default: kept in memory)\n"
    "  --fixed-time SECONDS  the server tells this Unix time instead of the machine's\n"
    "  --no-demo-events      no made-up players in the betting game's rankings, and only the event\n"
    "                        logs it holds (local play makes one up for a day it lacks)\n"
    "  --print-game-server  prints the server address the settings name, and exits\n"
    "  --print-room-service prints the room service (host:port) the settings name, and exits\n"
    "The first line printed is the base address served; the game's server setting takes it.\n";

// A wrong command line: the reason and the usage, status 2.
int fail(const std::string& message) {
  // Errors go to stderr, so stdout carries nothing but the address or help a caller asked for.
  std::cerr << "pikorin-server: " << message << "\n" << kUsage;
  return 2;
}

// A right command line that cannot be carried out (a settings file that cannot be read, a port
// taken): the one line that says why, status 1.
int cannot(const std::string& message) {
  std::cerr << "pikorin-server: " << message << "\n";
  return 1;
}

}  // namespace

// Options are read left to right, and a later one overrides an earlier one of the same kind. The
// print options leave before any server is made; otherwise the server runs until a signal asks it
// to end.
int main(int argc, char** argv) {
  pikorin::server::ServerOptions options;
  options.port = 8787;
  options.keepRequests = false;  // the request log is for tests; a running server must not grow
  options.demoEvents = options.demoEventLogs = true;
  pikorin::Settings settings;
  bool printGameServer = false;
  bool printRoomService = false;
  std::optional<std::int64_t> fixedTime;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--print-game-server") {
      printGameServer = true;
      continue;
    }
    if (arg == "--no-demo-events") {
      options.demoEvents = options.demoEventLogs = false;
      continue;
    }
    if (arg == "--print-room-service") {
      printRoomService = true;
      continue;
    }
    // The options that take no value have been handled above, so whatever reaches this point
    // consumes the next argument, even one that begins with dashes.
    if (i + 1 >= argc) return fail("missing value after " + std::string(arg));
    const std::string value = argv[++i];
    if (arg == "--host") {
      options.host = value;
    } else if (arg == "--port") {
      char* end = nullptr;
      const long port = std::strtol(value.c_str(), &end, 10);
      // An empty value needs its own check, since strtol then leaves end on the terminating zero
      // just as a full parse does. "80x" fails on the leftover "x", and a number too large for
      // long is clamped by strtol and so fails the range check.
      if (value.empty() || *end != '\0' || port < 0 || port > 65535) return fail("bad port " + value);
      options.port = static_cast<int>(port);
    } else if (arg == "--settings") {
      std::string error;
      const auto loaded = pikorin::loadSettingsFile(value, error);
      if (!loaded) return cannot(error);
      // The loaded settings replace the earlier ones whole, so with several files the last one
      // counts.
      settings = *loaded;
    } else if (arg == "--fixed-time") {
      char* end = nullptr;
      const long long seconds = std::strtoll(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || seconds < 0) return fail("bad time " + value);
      fixedTime = seconds;
    } else if (arg == "--data-dir") {
      std::string error;
      // The folder is made ready here, before the server is given a database path inside it.
      if (!pikorin::ensureDirectory(value, error)) return cannot(error);
      options.databaseFile = value + "/pikorin-server.db";
    } else {
      return fail("unknown option " + std::string(arg));
    }
  }
  // Decided after the loop, so --settings may stand before or after the print option. With both
  // print options given, the game server address wins; without a settings file the built-in
  // defaults are printed.
  if (printGameServer || printRoomService) {
    std::cout << (printGameServer ? settings.serverBase : settings.peerRendezvous) << std::endl;
    return 0;
  }
  options.encryptKey = settings.encryptKey;

  // Signals are taken by this thread alone, so the server's threads never see them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  // This must come before the server is created, because new threads inherit the signal mask of
  // the thread that starts them. A blocked signal stays pending, so one that arrives during
  // startup is still picked up by sigwait below.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  pikorin::server::GameServer server(options);
  std::string error;
  if (!server.start(error)) return cannot(error);
  // Without --fixed-time this passes nothing, which keeps the machine's clock.
  server.setFixedTime(fixedTime);
  // Printed only after a successful start, when a port of 0 has become a real one. The flush lets
  // a program reading through a pipe see the line while the server keeps running.
  std::cout << server.baseUrl() << std::endl;
  int received = 0;
  // Sleeps here until one of the blocked signals comes, then stops the server in ordinary code
  // rather than in a signal handler, where little may be called.
  sigwait(&signals, &received);
  server.stop();
  return 0;
}
