/*
 * Encodes recipient, subject and body separately before joining them, so an "&" typed in a body
 * stays text.
 */
#include "core/net/mail_link.h"

#include "core/net/url_encode.h"

namespace pikorin {

std::string mailtoAddress(std::string_view address, std::string_view subject, std::string_view body) {
  return "mailto:" + percentEncode(address, "-_.!~*'()@") + "?subject=" + uriComponentEncode(subject) +
         "&body=" + uriComponentEncode(body);
}

}  // namespace pikorin
