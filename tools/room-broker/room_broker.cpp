/*
 * Runs the broker script on a free loopback port for as long as the object lives. The constructor
 * picks the port, spawns the script with it as the argument and keeps trying to connect until that
 * works or 5 seconds pass; the destructor ends the process. A failed spawn leaves pid_ at -1, so
 * there is nothing to stop later.
 */
#include "room_broker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace pikorin::rooms_broker {

namespace {

bool accepts(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

}  // namespace

int freeLoopbackPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // Port 0 lets the kernel choose; getsockname then tells which port it gave.
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

RoomBroker::RoomBroker() {
  port_ = freeLoopbackPort();
  const std::string script = std::string(PIKORIN_SOURCE_DIR) + "/tools/room-broker/run";
  const std::string port = std::to_string(port_);
  char* argv[] = {const_cast<char*>(script.c_str()), const_cast<char*>(port.c_str()), nullptr};
  if (posix_spawn(&pid_, script.c_str(), nullptr, nullptr, argv, environ) != 0) {
    pid_ = -1;
    return;
  }
  // It takes connections some 10 ms after it starts.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!(started_ = accepts(port_)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

RoomBroker::~RoomBroker() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waiting also reaps the child, which would otherwise stay as a zombie.
  waitpid(pid_, &status, 0);
}

}  // namespace pikorin::rooms_broker
