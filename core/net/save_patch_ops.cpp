// Applying the server's save patches to the store.
#include "core/net/server_client.h"
#include "core/net/save_patch.h"

namespace pikorin {

namespace {

constexpr std::string_view kStageKey = "stageNo";

// A stage below 1 (or no number) would leave the battle with no valid stage: the boot's rule.
Value validStage(const Value& v) { return v.isNumber() && v.asNumber() >= 1 ? v : Value(1); }

}  // namespace

std::string ServerClient::saveHotenStr(std::string_view text) {
  const SavePatch patch = readSavePatch(text);
  if (patch.isServerError) return "";
  std::string message;
  for (const PatchLine& line : patch.lines) {
    switch (line.kind) {
      case PatchKind::Message:
        if (line.key == "hoten_info" || (line.key == "hoten_info_en" && _isE) ||
            (line.key == "hoten_info_jp" && !_isE))
          message += line.value;
        break;
      case PatchKind::Add: {
        const Value delta = patchValue(line.value);
        if (!delta.isNumber()) break;  // adding a text would turn the stored number into NaN
        const double sum = save_.addLocal(line.key, delta);
        if (line.key == kStageKey) save_.saveLocal(kStageKey, validStage(sum));
        break;
      }
      case PatchKind::Set: {
        Value value = patchValue(line.value);
        if (line.key == kStageKey) value = validStage(value);
        save_.saveLocal2(line.key, std::move(value));
        break;
      }
    }
  }
  if (message.empty()) message = _isE ? "Update data from server!!" : "サーバーからデータを\n受け取りました！";
  return message;
}

}  // namespace pikorin
