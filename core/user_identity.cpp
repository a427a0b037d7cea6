// The new player's id and random name, made at the first run.
#include <string>

#include "core/game_root.h"
#include "core/local_time.h"
#include "core/nicknames.h"
#include "core/text/number_format.h"

namespace pikorin {

std::string GameRoot::generateUserID() {
  const LocalTime t = localTimeOf(clock.deviceMs());
  // Two characters of the millisecond count as written, so 7 gives "07" but 70 and 700 give "70".
  std::string cc = std::to_string(t.millisecond).substr(0, 2);
  if (cc.size() < 2) cc = "0" + cc;
  return addZero(t.year % 100, 2) + addZero(t.month, 2) + addZero(t.day, 2) + "-" + addZero(t.hour, 2) +
         addZero(t.minute, 2) + "-" + addZero(t.second, 2) + cc;
}

std::string GameRoot::getRandomUserName() {
  const auto index = static_cast<std::size_t>(static_cast<double>(kNicknames.size()) * random.next());
  const int number = static_cast<int>(1 + 99 * random.next());
  return std::string(kNicknames[index < kNicknames.size() ? index : kNicknames.size() - 1]) + addZero(number, 2);
}

}  // namespace pikorin
