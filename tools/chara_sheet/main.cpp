// Dumps every page of the character book, six characters each with their art, into text
// sheets of ten pages, and draws PNG contact sheets of 30 characters each at the book's scale:
// chara_sheet OUT_DIR [DATA_DIR]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "characters/chara_art.h"
#include "characters/zukan_table_file.h"
#include "contact_sheet.h"

int main(int argc, char** argv) {
  using namespace pikorin;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR [DATA_DIR]\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  // Without DATA_DIR the default character folder is used. Both JSON files are read from there
  // before the output folder is made, so bad data leaves no empty folder behind.
  const std::string data = argc > 2 ? argv[2] : defaultCharacterDataDir();
  try {
    const auto pages = loadZukanTable(data + "/zukan.json");
    const CharaArt art = loadCharaArt(data + "/chara_art.json");
    std::filesystem::create_directories(out);
    // Counts on across pages, so the numbers in the text sheets run through the whole book and do
    // not restart at a page.
    int id = 0;
    std::ofstream sheet;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // Page index 0 opens sheet_001, index 10 opens sheet_002, so ten pages share one file.
      if (p % 10 == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "/sheet_%03zu.txt", p / 10 + 1);
        // Assigning a fresh stream closes the sheet before it and flushes its text.
        sheet = std::ofstream(out + name);
      }
      const ZukanPage& page = *pages[p];
      sheet << "==== page " << p + 1 << "  " << page.title_jp << " / " << page.title_en << "  (face " << page.face
            << ")\n";
      for (const std::string& line : art.faceLines(page.face)) sheet << "    " << line << "\n";
      for (const auto& c : *page.a) {
        sheet << "\n-- " << ++id << ". " << c->name << "  rare " << c->rare << "  frame " << c->frame
              << (c->isAngel ? "  isAngel" : "") << (c->isRobo ? "  isRobo" : "");
        // hp_rate is optional and is tested before it is read.
        if (c->hp_rate) sheet << "  hp_rate " << *c->hp_rate;
        sheet << "\n   " << c->msg << "\n";
        for (const std::string& line : art.charaLines(c->frame)) sheet << line << "\n";
      }
      sheet << "\n";
    }
    std::printf("%zu pages written to %s\n", pages.size(), out.c_str());
    std::vector<CharaRef> all;
    int number = 0;
    for (const auto& page : pages)
      for (const auto& c : *page->a) {
        // Numbered in the same page order as the text dump, so a character has the same number in
        // both kinds of sheet. The number must be set before the contact sheets are drawn.
        c->id = ++number;
        all.push_back(c);
      }
    std::string error;
    const int sheets = writeContactSheets(all, art, out, error);
    // A negative count means failure with the reason in error. Zero sheets is still a success.
    if (sheets < 0) {
      std::fprintf(stderr, "contact sheets: %s\n", error.c_str());
      return 1;
    }
    std::printf("%d contact sheets written to %s\n", sheets, out.c_str());
  } catch (const ZukanFileError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
