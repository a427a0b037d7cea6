#pragma once
// Reading the character data files: the whole file parsed as JSON, failures as ZukanFileError.

#include <nlohmann/json.hpp>
#include <string>

namespace pikorin::detail {

nlohmann::json readJsonFile(const std::string& path);

}  // namespace pikorin::detail
