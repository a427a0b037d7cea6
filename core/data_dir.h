#pragma once
#include <memory>
#include <string>

namespace pikorin {

// The platform data folder: $XDG_DATA_HOME/pikorin, else ~/.local/share/pikorin.
std::string defaultDataDir();
// Creates the folder and its parents; false with a reason in error when that fails.
bool ensureDirectory(const std::string& path, std::string& error);

// Held by the one copy of the game that plays with a data folder: an exclusive lock on the file
// "lock" inside it, which the system lets go when the copy ends however it ends. Two copies on
// one folder would each write their own progress over the other's.
class DataDirLock {
 public:
  enum class Result { Locked, AlreadyRunning, Failed };
  // Takes the lock on dir; error says why when the result is not Locked.
  static Result take(const std::string& dir, std::unique_ptr<DataDirLock>& lock, std::string& error);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace pikorin
