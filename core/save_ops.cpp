// The save operations: every player value is read and written through these.
#include <cstdint>

#include "core/local_save.h"
#include "core/log.h"

namespace pikorin {

void LocalSave::saveLocal(std::string_view key, Value value) { _so.save(key, std::move(value)); }

void LocalSave::saveLocal2(std::string_view key, Value value) {
  const auto dot = key.find('.');
  if (dot == std::string_view::npos) {
    saveLocal(key, std::move(value));
    return;
  }
  const std::string_view recordKey = key.substr(0, dot);
  const Value& stored = _so.load(recordKey);
  if (stored.isRecord()) {
    stored.asRecord().set(key.substr(dot + 1), std::move(value));
    return;
  }
  // Nothing or no record under the key yet: the field starts a new record.
  _so.save(recordKey, Value::record({{std::string(key.substr(dot + 1)), std::move(value)}}));
}

double LocalSave::addLocal(std::string_view key, const Value& delta) {
  const Value& stored = _so.load(key);
  const double d = delta.toNumber();
  const double sum = stored.truthy() ? stored.toNumber() + d : d;
  _so.save(key, sum);
  return sum;
}

int LocalSave::pushLocal(std::string_view key, Value value) {
  const Value& stored = _so.load(key);
  if (stored.truthy() && stored.isList()) {
    stored.asList().push_back(std::move(value));
    return static_cast<int>(stored.asList().size()) - 1;
  }
  _so.save(key, Value::list({std::move(value)}));
  return 0;
}


bool LocalSave::toggleLocal(std::string_view key) {
  const bool on = !_so.load(key).truthy();
  saveLocal(key, on);
  return on;
}

std::string LocalSave::flushLocal() {
  if (flushesHeld_) return "";
  std::string error;
  if (_so.flush(error)) return "flushed";
  trace("flushLocal failed: " + error);
  // A save that never opened was explained at the start; the disk is not what is wrong.
  if (_so.openReport().kind == SaveStore::OpenReport::Kind::Unavailable) return "";
  if (flushProblems_) flushProblems_->flushFailed();
  return "";
}

}  // namespace pikorin
