#pragma once
// The save file on disk: one SQLite database with one table kv(key, value), every value as the
// JSON text of save_codec.h. Written in WAL mode with synchronous=FULL, so a commit that returned
// has reached the disk and a crash at any moment leaves the last committed state.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pikorin {

class SaveFile {
 public:
  enum class OpenResult {
    Opened,   // read (or created empty)
    Corrupt,  // the file is no save file or is damaged: it must not be written
    Failed,   // could not be opened for now (locked, no permission, I/O error)
  };
  // What kept a file from being opened (OpenResult::Failed), in the terms the player is told.
  enum class Obstacle {
    None,
    NotAFile,  // a folder, a pipe, a device or a socket stands where the file should be
    ReadOnly,  // the file or its folder cannot be written
    Locked,    // another program holds the file
    NoSpace,   // the disk is full
    Other,
  };
  using Row = std::pair<std::string, std::string>;  // key, JSON text

  SaveFile() = default;
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // Reads what a file must hold before it is opened for writing; false (with a reason) refuses it.
  using RowCheck = std::function<bool(const std::vector<Row>& rows, std::string& error)>;

  // Opens the file at path (created when absent), reads every row and hands them to accept; only
  // a file that passed is set up for writing, so a refused file is left exactly as it was. On
  // Corrupt (refused files included) and Failed the file stays closed and error holds the reason.
  // Only regular files are opened: anything else (a pipe would block the start for ever) fails.
  // A database that holds tables but no kv table is no save file: Corrupt.
  OpenResult open(const std::string& path, const RowCheck& accept, std::string& error);
  // Why the last open failed; None after any other result.
  Obstacle obstacle() const { return obstacle_; }
  bool isOpen() const { return db_ != nullptr; }
  void close();

  // Writes every row (insert or replace) and deletes every key of erased, in one transaction. On
  // failure nothing of it is written and error holds the reason.
  bool write(const std::vector<std::pair<std::string_view, std::string_view>>& rows,
             const std::vector<std::string_view>& erased, std::string& error);

 private:
  bool exec(const char* sql, std::string& error);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  Obstacle obstacle_ = Obstacle::None;
};

}  // namespace pikorin
