// The save operations of the root: every player value is read and written through these.
#include <cstdint>

#include "core/game_root.h"
#include "core/log.h"

namespace pikorin {

void GameRoot::saveLocal(std::string_view key, Value value) { _so.save(key, std::move(value)); }

void GameRoot::saveLocal2(std::string_view key, Value value) {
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

double GameRoot::addLocal(std::string_view key, const Value& delta) {
  const Value& stored = _so.load(key);
  const double d = delta.toNumber();
  const double sum = stored.truthy() ? stored.toNumber() + d : d;
  _so.save(key, sum);
  return sum;
}

int GameRoot::pushLocal(std::string_view key, Value value) {
  const Value& stored = _so.load(key);
  if (stored.truthy() && stored.isList()) {
    stored.asList().push_back(std::move(value));
    return static_cast<int>(stored.asList().size()) - 1;
  }
  _so.save(key, Value::list({std::move(value)}));
  return 0;
}

bool GameRoot::isExistLocal(std::string_view key) const { return _so.has(key); }

const Value& GameRoot::loadLocal(std::string_view key) const { return _so.load(key); }

std::int32_t GameRoot::loadNumLocal(std::string_view key) const { return _so.load(key).toInt32(); }

void GameRoot::changeLocal(std::string_view key, const std::function<void(int frame)>& showFrame, bool sound) {
  const bool on = !_so.load(key).truthy();
  saveLocal(key, on);
  if (showFrame) showFrame(on ? 1 : 2);
  if (sound) SndSE(on ? _SE_select : _SE_cancel);
}

std::string GameRoot::flushLocal() {
  std::string error;
  if (_so.flush(error)) return "flushed";
  trace("flushLocal failed: " + error);
  // A save that never opened was explained at the start; the disk is not what is wrong.
  if (_so.openReport().kind == SaveStore::OpenReport::Kind::Unavailable) return "";
  showDialog1(_isEnglish ? "Low capacity\nFor example, please remove unnecessary app's,\nmove photo's another "
                               "place.\nand plz reboot"
                             : "端末の容量が不足しています！\nお手数ですが不要なアプリや写真を\n削除したり、移動したりした後、\n再起動してください。");
  return "";
}

}  // namespace pikorin
