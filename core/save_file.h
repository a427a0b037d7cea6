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
  OpenResult open(const std::string& path, const RowCheck& accept, std::string& error);
  bool isOpen() const { return db_ != nullptr; }
  void close();

  // Writes every row (insert or replace) in one transaction. On failure nothing of it is written
  // and error holds the reason.
  bool write(const std::vector<std::pair<std::string_view, std::string_view>>& rows, std::string& error);

 private:
  bool exec(const char* sql, std::string& error);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace pikorin
