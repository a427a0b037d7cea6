#pragma once
// The answers of "api/backup/loadBackup.php": the offer of a device's backup, and the backup
// itself for the name of its owner.

#include <optional>
#include <string>

#include "server_database.h"

namespace pikorin::server {

// Without repairName: "stageNo=N" and "allRepairFileName=FILE" lines only, blank when the
// device has no backup or it is from stage 0 or 1. With it: the whole backup and its file line
// when repairName is not empty and equals the backup's "userName=" line without surrounding blanks, else blank.
std::string loadBackupAnswer(const ServerDatabase& db, const std::string& devKey,
                             const std::optional<std::string>& repairName);

}  // namespace pikorin::server
