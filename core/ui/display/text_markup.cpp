/*
 * Splits text into lines of styled spans in a single pass. parseTextMarkup cuts its input into
 * tags, entities and plain runs and feeds them to a Parser, which holds a stack of styles: an
 * opening font or b tag pushes a changed copy of the current style and a closing one pops it.
 * Characters gather in pending_ and become a span when the style or the line changes.
 * plainTextLines uses the same Parser without looking for markup, so both share the line break
 * rules.
 */
#include "core/ui/display/text_markup.h"

#include <cctype>
#include <cstdlib>

namespace pikorin {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Where the lower-case name next appears in the tag, in any case, from pos on.
std::size_t findNoCase(std::string_view tag, std::string_view name, std::size_t pos) {
  for (; pos + name.size() <= tag.size(); ++pos) {
    std::size_t k = 0;
    while (k < name.size() && std::tolower(static_cast<unsigned char>(tag[pos + k])) == name[k]) ++k;
    if (k == name.size()) return pos;
  }
  return std::string::npos;
}

// The value of one attribute of a tag body ("font size='22' color='#FFF'"), or empty.
std::string attribute(std::string_view tag, std::string_view name) {
  std::size_t pos = 0;
  while ((pos = findNoCase(tag, name, pos)) != std::string::npos) {
    // Only a whole attribute name counts: in font xsize=3 size=22 the first "size" follows a
    // letter and is passed over.
    const bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    std::size_t i = pos + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (!startsWord || i >= tag.size() || tag[i] != '=') {
      pos += name.size();
      continue;
    }
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i < tag.size() && (tag[i] == '\'' || tag[i] == '"')) {
      const char quote = tag[i++];
      const std::size_t end = tag.find(quote, i);
      return std::string(tag.substr(i, end == std::string::npos ? std::string::npos : end - i));
    }
    std::size_t end = i;
    while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end]))) ++end;
    return std::string(tag.substr(i, end - i));
  }
  return {};
}

class Parser {
 public:
  // The first line exists from the start, so empty input still yields one line and flush() can
  // rely on lines_.back().
  explicit Parser(const TextStyle& base) : stack_{base} { lines_.emplace_back(); }

  void text(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\r' || s[i] == '\n') {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        lineBreak();
      } else {
        pending_ += s[i];
      }
    }
  }

  void lineBreak() {
    flush();
    lines_.emplace_back();
  }

  void open(TextStyle style) {
    // The text gathered so far belongs to the old style, so it is flushed before the stack
    // changes; close() does the same.
    flush();
    stack_.push_back(style);
  }
  void close() {
    flush();
    // The base style stays at the bottom, so surplus closing tags change nothing and style() has
    // an entry to return.
    if (stack_.size() > 1) stack_.pop_back();
  }
  const TextStyle& style() const { return stack_.back(); }

  std::vector<TextLine> finish() {
    flush();
    return std::move(lines_);
  }

 private:
  void flush() {
    if (pending_.empty()) return;
    TextLine& line = lines_.back();
    // Text in an equal style joins the last span, so a font tag that changes nothing does not
    // split the run.
    if (!line.empty() && line.back().style == stack_.back())
      line.back().text += pending_;
    else
      line.push_back({pending_, stack_.back()});
    pending_.clear();
  }

  std::vector<TextStyle> stack_;
  std::vector<TextLine> lines_;
  std::string pending_;
};

std::string decodeEntity(std::string_view name) {
  if (name == "lt") return "<";
  if (name == "gt") return ">";
  if (name == "amp") return "&";
  if (name == "quot") return "\"";
  if (name == "apos") return "'";
  if (name == "nbsp") return " ";
  return {};
}

}  // namespace

std::vector<TextLine> parseTextMarkup(std::string_view html, const TextStyle& base) {
  Parser p(base);
  std::size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t end = html.find('>', i);
      if (end == std::string_view::npos) {  // a lone '<' is text
        p.text(html.substr(i));
        break;
      }
      const std::string_view body = html.substr(i + 1, end - i - 1);
      const bool closing = !body.empty() && body[0] == '/';
      // The name starts after a closing slash and ends at white space or another slash: /font
      // gives font, br/ gives br.
      std::size_t nameEnd = closing ? 1 : 0;
      while (nameEnd < body.size() && !std::isspace(static_cast<unsigned char>(body[nameEnd])) && body[nameEnd] != '/')
        ++nameEnd;
      const std::string name = lower(body.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)));
      if (name == "br") {
        p.lineBreak();
      } else if (closing && (name == "font" || name == "b")) {
        // Closing tags are not matched by name; either kind pops the latest style.
        p.close();
      } else if (closing && name == "p") {
        p.lineBreak();
      } else if (name == "b") {
        TextStyle s = p.style();
        s.bold = true;
        p.open(s);
      } else if (name == "font") {
        TextStyle s = p.style();
        if (const std::string size = attribute(body, "size"); !size.empty()) {
          char* stop = nullptr;
          const double v = std::strtod(size.c_str(), &stop);
          if (stop != size.c_str() && v > 0) s.size = v;
        }
        if (std::string color = attribute(body, "color"); !color.empty()) {
          if (color[0] == '#') color.erase(0, 1);
          char* stop = nullptr;
          const unsigned long v = std::strtoul(color.c_str(), &stop, 16);
          // Unlike size, the whole value must parse: FFFF00 gives 0xFFFF00, while trailing
          // characters leave the surrounding colour.
          if (stop != color.c_str() && *stop == '\0') s.color = static_cast<std::uint32_t>(v & 0xFFFFFF);
        }
        // Pushed even when no attribute applied, so that the matching closing tag pops this entry
        // and not an outer one.
        p.open(s);
      }
      i = end + 1;
    } else if (c == '&') {
      // Names of up to five characters are looked up. An unknown one yields a literal & and
      // reading resumes right after it, so its letters appear as text.
      const std::size_t semi = html.find(';', i);
      const std::string decoded =
          semi != std::string_view::npos && semi - i <= 6 ? decodeEntity(html.substr(i + 1, semi - i - 1)) : "";
      if (decoded.empty()) {
        p.text("&");
        ++i;
      } else {
        p.text(decoded);
        i = semi + 1;
      }
    } else {
      std::size_t next = html.find_first_of("<&", i);
      if (next == std::string_view::npos) next = html.size();
      p.text(html.substr(i, next - i));
      i = next;
    }
  }
  return p.finish();
}

std::vector<TextLine> plainTextLines(std::string_view text, const TextStyle& base) {
  Parser p(base);
  p.text(text);
  return p.finish();
}

}  // namespace pikorin
