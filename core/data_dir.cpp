/*
 * Chooses the data folder, creates it, and guards it against a second running copy.
 * DataDirLock::take creates the lock file but not its folder, so the folder must exist first. The
 * lock lasts as long as the DataDirLock object, whose open descriptor holds it.
 */
#include "core/data_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pikorin {

std::string defaultDataDir() {
  // A variable set to empty text counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pikorin";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pikorin";
  return "pikorin-data";
}

bool ensureDirectory(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path)) {
    error = "cannot create data folder " + path + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  return true;
}

DataDirLock::Result DataDirLock::take(const std::string& dir, std::unique_ptr<DataDirLock>& lock,
                                      std::string& error) {
  const std::string path = dir + "/lock";
  // O_NONBLOCK: should a pipe stand there, opening it must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept before close, which may overwrite errno.
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) {
      error = "the game is already running with the data folder " + dir;
      return Result::AlreadyRunning;
    }
    error = "cannot lock " + path + ": " + std::strerror(cause);
    return Result::Failed;
  }
  lock.reset(new DataDirLock(fd));
  return Result::Locked;
}

// Closing the descriptor drops the lock; the file stays, and its presence alone blocks nobody.
DataDirLock::~DataDirLock() { ::close(fd_); }

}  // namespace pikorin
