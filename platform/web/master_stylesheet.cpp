/*
 * Supplies one constant CSS text that gives HTML elements their display type, spacing and font
 * styles. HtmlPage loads it into its litehtml context in the constructor, before any document is
 * parsed, and every page loaded through that context builds on it.
 */
#include "platform/web/master_stylesheet.h"

namespace pikorin {

// The text is a string literal, so the pointer stays valid for the whole run and nobody frees it.
// Sizes in em follow the element's own font: at the 16px base an h1 is 32px high with margins of
// about 21px. For nested lists the longer selectors win, so a list inside a list changes from disc
// to circle, then to square, and loses its vertical margins. The display: none rule keeps the
// contents of script, style and title from showing as page text. Table parts need their own
// display types, since the table layout is built from those and not from tag names.
const char* masterStylesheet() {
  return R"css(
html { display: block; color: #000000; font-size: 16px; line-height: normal; }
head, script, style, title, meta, link, base, template, noscript, area, map, param { display: none; }
body { display: block; margin: 8px; }

address, article, aside, blockquote, center, details, dialog, dir, div, dl, dt, dd, fieldset, figcaption,
figure, footer, form, header, hgroup, legend, main, menu, nav, ol, p, pre, section, summary, ul { display: block; }
li { display: list-item; }

p, dl, pre, ul, ol, menu, dir { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin: 1em 40px; }
dd { margin-left: 40px; }
h1 { display: block; font-size: 2em; font-weight: bold; margin: 0.67em 0; }
h2 { display: block; font-size: 1.5em; font-weight: bold; margin: 0.83em 0; }
h3 { display: block; font-size: 1.17em; font-weight: bold; margin: 1em 0; }
h4 { display: block; font-size: 1em; font-weight: bold; margin: 1.33em 0; }
h5 { display: block; font-size: 0.83em; font-weight: bold; margin: 1.67em 0; }
h6 { display: block; font-size: 0.67em; font-weight: bold; margin: 2.33em 0; }
hr { display: block; height: 0; margin: 0.5em 0; border-top: 1px solid #a0a0a0; border-bottom: 1px solid #e0e0e0; }

b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.2em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
code, kbd, samp, tt, pre { font-family: monospace; }
pre { white-space: pre; }
nobr { white-space: nowrap; }
center { text-align: center; }
a[href] { color: #0000ee; text-decoration: underline; cursor: pointer; }

ul, menu, dir { list-style-type: disc; padding-left: 40px; }
ol { list-style-type: decimal; padding-left: 40px; }
ul ul, ol ul { list-style-type: circle; }
ul ul ul, ol ul ul, ul ol ul, ol ol ul { list-style-type: square; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }

table { display: table; border-collapse: separate; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
colgroup { display: table-column-group; }
col { display: table-column; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: middle; }
th { text-align: center; }
table[border] { border: 1px solid #808080; }
table[border] td, table[border] th { border: 1px solid #808080; }

img { display: inline-block; }
input, button, select, textarea { display: inline-block; }
)css";
}

}  // namespace pikorin
