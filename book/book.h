#pragma once
// The collection book layer: the Zukan tab's screen, made on the first visit and shown on every
// one, and the certificate's texts.

#include <memory>
#include <string>

#include "battle/later_parts.h"
#include "book/book_links.h"
#include "book/zukan.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"

namespace pikorin {

struct BookContext {
  LocalSave& save;
  Toolkit& ui;
  GameSound& sound;
  Collection& collection;
  Device& device;
  bool isEnglish;
  // Every character shows as owned, with the avatar button (for looking the art over); off, the
  // book reads the stored defeat counts.
  bool showsAll;
  std::string tweetPage;  // the share page named in a shared art's text
  BookSurroundings& around;
};

class Book final : public ZukanTab {
 public:
  explicit Book(BookContext context);
  ~Book() override;

  // Opens the book: made once, shown every time, with the tab bar in front of it.
  void showZukan() override;
  // Fills the certificate's four texts by the language of the run and the stored player name.
  void initSyouzyou(const std::shared_ptr<Clip>& syouzyou);
  BookContext c;
  // The book's panel on the root, there from the start, hidden until the tab opens it.
  const std::shared_ptr<Clip> panel;
  std::unique_ptr<Zukan> _Zukan;
};

}  // namespace pikorin
