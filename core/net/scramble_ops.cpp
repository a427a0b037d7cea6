/*
 * Supplies the client's key and random source to the free functions; the pikorin:: prefix is
 * needed because the bare name would find the member itself.
 */
#include "core/net/server_client.h"
#include "core/net/scrambled_text.h"

namespace pikorin {

std::string ServerClient::Encrypt(const Value& plaintext) {
  return pikorin::Encrypt(plaintext.toText(), settings_.encryptKey, random_);
}

std::string ServerClient::Decrypt(std::string_view scrambled) const {
  return pikorin::Decrypt(scrambled, settings_.encryptKey);
}

}  // namespace pikorin
