// Cost of the ranking page: parsing and layout when a page arrives, and one 640 x 653 draw
// (what a scroll step costs).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/font_locator.h"
#include "platform/web/html_page.h"

namespace pikorin {
namespace {

std::string readText(const std::string& path) {
  // A file that can't be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RankingPage {
  std::string folder = std::string(PIKORIN_SOURCE_DIR) + "/tools/test_pages/";
  std::string html = readText(folder + "ranking.html");
  TtfText text{findGameFont()};
  // The lambda holds this, so a RankingPage must stay where it was built while its fetch is in
  // use.
  WebFetch fetch = [this](const std::string& address, std::function<void(std::optional<Bytes>)> done) {
    // Only the part after the last slash names the file, so an address ending in /img/a.png reads
    // a.png from the test folder; done runs before fetch returns.
    const std::string body = readText(folder + address.substr(address.rfind('/') + 1));
    done(Bytes(body.begin(), body.end()));
  };
};

void BM_LoadAndLayout(benchmark::State& state) {
  RankingPage r;
  HtmlPage page(r.text, r.fetch);
  for (auto _ : state) {
    page.load(r.html, "http://127.0.0.1:8080/ranking.html");
    page.layout(640, 653);
    benchmark::DoNotOptimize(page.height());
  }
}
BENCHMARK(BM_LoadAndLayout)->Unit(benchmark::kMillisecond);

void BM_DrawWindow(benchmark::State& state) {
  RankingPage r;
  HtmlPage page(r.text, r.fetch);
  page.load(r.html, "http://127.0.0.1:8080/ranking.html");
  page.layout(640, 653);
  // Four bytes a pixel with rows packed: 640 * 4 = 2,560 bytes from one row to the next.
  std::vector<std::uint8_t> pixels(640 * 653 * 4);
  for (auto _ : state) {
    page.draw({pixels.data(), 640, 653, 640 * 4}, 0);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_DrawWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pikorin
