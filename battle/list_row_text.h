#pragma once
// Writing the texts of a row of the Me and friends lists.

#include <memory>
#include <string>

#include "core/ui/display/clip.h"
#include "core/ui/display/text_field.h"

namespace pikorin {

// The markup text field `name` of clip, when clip has it.
inline void setRowText(const std::shared_ptr<Clip>& clip, const char* name, const std::string& html) {
  if (auto txt = clip ? clip->child<TextField>(name) : nullptr) txt->setHtmlText(html);
}

// A button's label keeps its middle on the button's, however many lines it has.
inline void setButtonText(const std::shared_ptr<Clip>& button, const std::string& html) {
  if (auto txt = button ? button->child<TextField>("_txt") : nullptr) {
    txt->setHtmlText(html);
    txt->y = -txt->height() / 2;
  }
}

}  // namespace pikorin
