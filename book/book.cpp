/*
 * Puts the collection book's panel on the root at construction and leaves the screen logic to a
 * Zukan built over that panel on the first showZukan, then reused. Certificate texts are written
 * separately, into a clip the caller passes in, from the saved player name and date.
 */
#include "book/book.h"

#include "book/book_art.h"
#include "core/net/run_language.h"
#include "core/ui/display/text_field.h"
#include "core/ui/text_entry.h"

namespace pikorin {

// The panel reads the language from c, not from the moved-from context, which works because c is
// declared before panel.
Book::Book(BookContext context) : c(std::move(context)), panel(book_art::zukanPanel(c.isEnglish)) {
  c.ui.rootMc->addChild(panel);
}

Book::~Book() = default;

void Book::showZukan() {
  if (!_Zukan) _Zukan = std::make_unique<Zukan>(panel, *this);
  _Zukan->show();
  // The tab bar stays above the book.
  if (auto tab = c.ui.rootMc->getChildByName("Tab")) {
    c.ui.rootMc->addChild(tab);
    c.ui.HD(tab, true);
  }
}

void Book::initSyouzyou(const std::shared_ptr<Clip>& syouzyou) {
  const std::string title = appTitle(c.isEnglish);
  // The name was typed by the player: it shows as typed, never as markup.
  const std::string userName = escapeMarkup(c.save.loadLocal("userName").toText());
  // Without a stored date the date line is filled with empty bold markup, replacing whatever the
  // field showed before.
  const std::string date = c.save.isExistLocal("syouzyouDate") ? c.save.loadLocal("syouzyouDate").toText() : "";
  const auto set = [&](const char* name, const std::string& html) { syouzyou->child<TextField>(name)->setHtmlText(html); };
  if (c.isEnglish) {
    set("title_txt", " - " + title + "Certification - ");
    set("name_txt", "<b><font color='#FF0000'>Dear " + userName + "</font></b>");
    set("body_txt", "You, in the game application \n\"" + title +
                        "\"\n to collect the whole character,\nso we achieved excellent results,\nand praised the honor "
                        "and award this.");
  } else {
    set("title_txt", "～" + title + "認定証～");
    set("name_txt", "<b><font color='#FF0000'>" + userName + " 殿</font></b>");
    set("body_txt", "あなたは、ゲームアプリ\n「" + title + "」において、\n全タボーを集め、優秀な成績を\nおさめましたので\nその栄誉を称え、これを賞します。");
  }
  set("date_txt", "<b>" + date + "</b>");
}

}  // namespace pikorin
