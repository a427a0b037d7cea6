#pragma once
// The default styles of HTML elements for the page renderer (litehtml ships none: without them
// every element would be inline and the whole page one line).

namespace pikorin {

const char* masterStylesheet();

}  // namespace pikorin
