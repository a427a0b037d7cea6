/*
 * Builds the text reply to a device that asks for its backup, in two steps that use the same
 * stored record. A call without a name gives just the stage and the file name, so the game can
 * offer the restore; a call with the owner's name gives the full save. A refusal is an empty
 * string, whatever its reason.
 */
#include "backup_answer.h"

#include <string_view>

#include "core/value.h"

namespace pikorin::server {

namespace {

// The value of the backup's first "key=" line.
std::string lineValue(const std::string& text, std::string_view key) {
  const std::string tag = std::string(key) + "=";
  std::size_t from = 0;
  // A key counts only at the start of a line: either at the very beginning, or after the newline
  // searched for below. "xstageNo=5" is therefore not taken for "stageNo".
  if (text.rfind(tag, 0) == 0) {
    from = tag.size();
  } else {
    const std::size_t at = text.find("\n" + tag);
    if (at == std::string::npos) return "";
    from = at + 1 + tag.size();
  }
  const std::size_t end = text.find('\n', from);
  return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::string trimmed(std::string s) {
  const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

}  // namespace

std::string loadBackupAnswer(const ServerDatabase& db, const std::string& devKey,
                             const std::optional<std::string>& repairName) {
  const auto stored = db.getBackup(devKey);
  if (!stored) return "";
  const std::string fileLine = "allRepairFileName=backup_" + std::to_string(stored->id) + ".txt\n";
  const std::string& text = stored->saveText;
  if (!repairName) {
    const std::string stage = lineValue(text, "stageNo");
    if (Value(stage).toInt32() < 2) return "";
    return "stageNo=" + stage + "\n" + fileLine;
  }
  // Blanks are trimmed from the stored name but not from the given one, which must match exactly.
  if (repairName->empty() || *repairName != trimmed(lineValue(text, "userName"))) return "";
  // Adds a newline if the save lacks a final one, so the file line never joins its last entry.
  return text + (text.empty() || text.back() == '\n' ? "" : "\n") + fileLine;
}

}  // namespace pikorin::server
