#include "core/game_root.h"
#include "core/net/scrambled_text.h"

namespace pikorin {

std::string GameRoot::Encrypt(const Value& plaintext) {
  return pikorin::Encrypt(plaintext.toText(), settings.encryptKey, random);
}

std::string GameRoot::Decrypt(std::string_view scrambled) const {
  return pikorin::Decrypt(scrambled, settings.encryptKey);
}

}  // namespace pikorin
