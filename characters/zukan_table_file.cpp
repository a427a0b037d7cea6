/*
 * Finds the character data folder and turns the table's JSON into page and character records.
 * loadZukanTable checks the top level and hands each page to Reader, which builds the page and its
 * characters field by field. A failed check throws out of the whole load, so a caller gets the
 * complete table or none of it.
 */
#include "characters/zukan_table_file.h"

#include <filesystem>
#include <system_error>

#include "characters/json_file.h"

namespace pikorin {
namespace {

using nlohmann::json;

// Holds the path only for messages. The place is passed down as `where` and grows on the way,
// giving for example "page 3 character 2".
class Reader {
 public:
  explicit Reader(std::string path) : path_(std::move(path)) {}

  // Marked noreturn because the callers go on to use the value right after their check, with no
  // else branch.
  [[noreturn]] void fail(const std::string& where, const std::string& problem) const {
    throw ZukanFileError(path_ + ": " + where + ": " + problem);
  }

  // The reference points into the parsed document and is valid only as long as that lives.
  const json& field(const json& obj, const char* key, const std::string& where) const {
    const auto it = obj.find(key);
    if (it == obj.end()) fail(where, std::string("missing \"") + key + "\"");
    return *it;
  }

  std::string text(const json& obj, const char* key, const std::string& where) const {
    const json& v = field(obj, key, where);
    if (!v.is_string()) fail(where, std::string("\"") + key + "\" is not a text");
    return v.get<std::string>();
  }

  int integer(const json& obj, const char* key, const std::string& where) const {
    const json& v = field(obj, key, where);
    // A number written with a fraction, even 3.0, is refused, as the parser stores it as floating
    // point.
    if (!v.is_number_integer()) fail(where, std::string("\"") + key + "\" is not a whole number");
    return v.get<int>();
  }

  bool flag(const json& obj, const char* key, const std::string& where) const {
    const auto it = obj.find(key);
    // A missing flag means false, but one that is present must be a real boolean: 0 or null fails.
    if (it == obj.end()) return false;
    if (!it->is_boolean()) fail(where, std::string("\"") + key + "\" is not true or false");
    return it->get<bool>();
  }

  CharaRef chara(const json& c, const std::string& where) const {
    if (!c.is_object()) fail(where, "not a record");
    auto r = std::make_shared<CharaRecord>();
    r->frame = integer(c, "frame", where);
    r->name = text(c, "name", where);
    r->rare = integer(c, "rare", where);
    r->msg = text(c, "msg", where);
    r->isAngel = flag(c, "isAngel", where);
    r->isRobo = flag(c, "isRobo", where);
    // Optional: without the key hp_rate stays unset, which is not the same as 0. Whole numbers are
    // accepted too.
    if (const auto it = c.find("hp_rate"); it != c.end()) {
      if (!it->is_number()) fail(where, "\"hp_rate\" is not a number");
      r->hp_rate = it->get<double>();
    }
    return r;
  }

  PageRef page(const json& p, const std::string& where) const {
    if (!p.is_object()) fail(where, "not a record");
    auto page = std::make_shared<ZukanPage>();
    page->title_jp = text(p, "title_jp", where);
    page->title_en = text(p, "title_en", where);
    page->face = integer(p, "face", where);
    page->isGod = flag(p, "isGod", where);
    page->isAngel = flag(p, "isAngel", where);
    page->isPuramo = flag(p, "isPuramo", where);
    const json& list = field(p, "a", where);
    if (!list.is_array()) fail(where, "\"a\" is not a list");
    for (std::size_t i = 0; i < list.size(); ++i)
      page->a->push_back(chara(list[i], where + " character " + std::to_string(i + 1)));
    return page;
  }

 private:
  std::string path_;
};

}  // namespace

// The path is fixed when the program is built, so it helps only where that source tree exists.
std::string defaultCharacterDataDir() { return std::string(PIKORIN_SOURCE_DIR) + "/characters/data"; }

std::string findCharacterDataDir(const std::string& configured) {
  // Taken unchecked: a wrong setting is not replaced by another folder but shows up as a load
  // error.
  if (!configured.empty()) return configured;
  std::error_code ec;
  // On Linux this link names the running binary. With the error code nothing is thrown when it
  // cannot be read, and the search falls through to the source tree.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path beside = exe.parent_path() / "characters" / "data";
    // The table file alone decides; the art file is not looked for here.
    if (std::filesystem::is_regular_file(beside / "zukan.json", ec)) return beside.string();
  }
  return defaultCharacterDataDir();
}

std::vector<PageRef> loadZukanTable(const std::string& path) {
  const Reader reader(path);
  const json doc = detail::readJsonFile(path);
  // The order counts: the key must be known to exist before a const document is indexed with it.
  if (!doc.is_object() || !doc.contains("pages") || !doc["pages"].is_array())
    reader.fail("top level", "expected a record with the list \"pages\"");
  std::vector<PageRef> pages;
  const json& list = doc["pages"];
  // Pages are counted from 0 in messages, characters from 1.
  for (std::size_t i = 0; i < list.size(); ++i) pages.push_back(reader.page(list[i], "page " + std::to_string(i)));
  return pages;
}

}  // namespace pikorin
