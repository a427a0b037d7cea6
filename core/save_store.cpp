/*
 * Keeps all save values in memory and brings the file up to date on flush. Opening decodes each
 * row into values_ and keeps its text in written_, the record of what the disk holds. save and
 * remove change memory and note the key in dirty_ or removed_; flush encodes the candidates,
 * compares them with written_ and sends the differences to SaveFile in one transaction. A damaged
 * file is moved aside and a new one made; if no file can be opened, play goes on in memory.
 */
#include "core/save_store.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/local_time.h"
#include "core/log.h"
#include "core/save_codec.h"

namespace pikorin {

namespace {

// These values can be changed in place through the reference load returns, as LocalSave::pushLocal
// does, without a call to save. Their keys are therefore tracked in containers_ and checked at
// every flush.
bool isContainer(const Value& v) { return v.isList() || v.isRecord() || v.isBytes(); }

// Year 2031, month 4, day 9, 07:05:03 gives "20310409-070503".
std::string dateStamp(const Clock& clock) {
  const LocalTime t = localTimeOf(clock.deviceMs());
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

// Renames the save file and its companions so that SQLite still finds them as one database.
// Returns the new file name, or nothing when the file could not be moved.
std::optional<std::string> moveAside(const std::string& path, const Clock& clock, std::string& error) {
  namespace fs = std::filesystem;
  std::string target = path + ".corrupt-" + dateStamp(clock);
  // A rename would replace an existing file, so a taken name gets "-2", then "-3" and so on. A
  // leftover "-wal" counts as taken too, since SQLite would read it as part of the moved database.
  for (int n = 2; fs::exists(target) || fs::exists(target + "-wal"); ++n)
    target = path + ".corrupt-" + dateStamp(clock) + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    error = "cannot move the damaged save file: " + ec.message();
    return std::nullopt;
  }
  for (const char* companion : {"-wal", "-shm"}) {
    if (fs::exists(path + companion)) fs::rename(path + companion, target + companion, ec);
    // For a missing companion ec is still clear from the last successful rename.
    if (ec) {
      error = "cannot move " + path + companion + ": " + ec.message();
      return std::nullopt;
    }
  }
  return fs::path(target).filename().string();
}

}  // namespace

SaveStore::SaveStore(const std::string& path, const Clock& clock) : memoryOnly_(path.empty()) {
  if (!memoryOnly_) openFile(path, clock);
}

void SaveStore::openFile(const std::string& path, const Clock& clock) {
  // The check also does the loading: loadRows fills the maps while it decides whether the file is
  // acceptable.
  const auto accept = [this](const std::vector<SaveFile::Row>& rows, std::string& error) {
    return loadRows(rows, error);
  };
  std::string error;
  const SaveFile::OpenResult result = file_.open(path, accept, error);
  if (result == SaveFile::OpenResult::Opened) return;

  report_.reason = error;
  if (result == SaveFile::OpenResult::Corrupt) {
    // loadRows may have filled the maps up to the bad row. Left in written_, those texts would
    // make flush skip rows that the new file does not hold.
    values_.clear();
    written_.clear();
    containers_.clear();
    trace("save store: " + path + " is damaged (" + error + ")");
    if (auto movedTo = moveAside(path, clock, report_.reason)) {
      report_.kind = OpenReport::Kind::MovedAside;
      report_.movedTo = *movedTo;
      trace("save store: damaged file kept as " + *movedTo + "; starting a new save");
      if (file_.open(path, accept, error) == SaveFile::OpenResult::Opened) return;
      report_.reason = error;
      trace("save store: cannot make a new " + path + " (" + error + "); nothing will be saved this run");
      return;
    }
  }
  // What could be read (a file that cannot be written) stays in memory to play on with.
  report_.kind = OpenReport::Kind::Unavailable;
  // A damaged file that could not be moved has no obstacle of its own, so it is reported as Other.
  report_.obstacle = file_.obstacle() == SaveFile::Obstacle::None ? SaveFile::Obstacle::Other : file_.obstacle();
  trace("save store: cannot open " + path + " (" + report_.reason + "); nothing will be saved this run");
}

bool SaveStore::loadRows(const std::vector<SaveFile::Row>& rows, std::string& error) {
  for (const auto& [key, text] : rows) {
    std::optional<Value> value = decodeSaveValue(text);
    if (!value) {
      error = "the value of \"" + key + "\" is unreadable";
      return false;
    }
    if (isContainer(*value)) containers_.insert(key);
    values_.emplace(key, std::move(*value));
    // The text as read, so an unchanged value that encodes to the same text is not written again.
    written_.emplace(key, text);
  }
  return true;
}

const Value& SaveStore::load(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? undefinedValue() : it->second;
}

bool SaveStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SaveStore::save(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Value()).first;
  // containers_ follows the type of the current value: a list replaced by a number leaves the set.
  if (isContainer(value)) containers_.insert(it->first);
  else if (auto c = containers_.find(key); c != containers_.end()) containers_.erase(c);
  it->second = std::move(value);
  if (!dirty_.contains(key)) dirty_.insert(it->first);
  // flush writes rows before it deletes, so a key removed and then saved again would be lost if it
  // stayed in removed_.
  if (auto r = removed_.find(key); r != removed_.end()) removed_.erase(r);
}

void SaveStore::remove(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  // flush looks up keys of dirty_ and containers_ in values_ without checking for a miss, so a
  // removed key must leave both sets.
  if (auto d = dirty_.find(key); d != dirty_.end()) dirty_.erase(d);
  if (auto c = containers_.find(key); c != containers_.end()) containers_.erase(c);
  // Must come before the erase, which destroys the string it->first refers to.
  removed_.insert(it->first);
  values_.erase(it);
}

std::vector<std::string> SaveStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

bool SaveStore::flush(std::string& error) {
  if (memoryOnly_) {
    dirty_.clear();
    removed_.clear();
    return true;
  }
  if (!file_.isOpen()) {
    error = "the save file could not be opened: " + report_.reason;
    return false;
  }
  std::vector<std::pair<const std::string*, std::string>> changed;
  auto consider = [&](const std::string& key) {
    const auto it = values_.find(key);
    std::string text = encodeSaveValue(it->second);
    const auto onDisk = written_.find(key);
    // A coin value going from 5 to 7 and back to 5 between flushes is dirty, yet its text matches
    // and nothing is written.
    if (onDisk == written_.end() || onDisk->second != text) changed.emplace_back(&it->first, std::move(text));
  };
  for (const std::string& key : dirty_) consider(key);
  for (const std::string& key : containers_)
    if (!dirty_.contains(key)) consider(key);

  std::vector<std::string_view> erased;
  // A key made and removed between two flushes never reached the file and needs no delete.
  for (const std::string& key : removed_)
    if (written_.contains(key)) erased.push_back(key);

  if (!changed.empty() || !erased.empty()) {
    std::vector<std::pair<std::string_view, std::string_view>> rows;
    rows.reserve(changed.size());
    // The views point into changed, so they are taken after it has stopped growing; growth could
    // move the texts.
    for (const auto& [key, text] : changed) rows.emplace_back(*key, text);
    // On failure dirty_, removed_ and written_ stay as they were, so the next flush tries the same
    // changes again.
    if (!file_.write(rows, erased, error)) return false;
    for (auto& [key, text] : changed) written_[*key] = std::move(text);
    for (std::string_view key : erased) written_.erase(written_.find(key));
  }
  dirty_.clear();
  // The views in erased point into removed_, so it is cleared after their last use.
  removed_.clear();
  return true;
}

}  // namespace pikorin
