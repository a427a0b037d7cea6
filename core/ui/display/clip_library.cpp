/*
 * Keeps a map from names to builder functions and runs the matching builder on each make() call,
 * falling back to an empty clip when the builder is missing, empty or returns nothing.
 */
#include "core/ui/display/clip_library.h"

#include "core/log.h"
#include "core/ui/display/text_field.h"

namespace pikorin {

void ClipLibrary::add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool ClipLibrary::has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::shared_ptr<Clip> ClipLibrary::make(std::string_view name) const {
  std::shared_ptr<Clip> clip;
  // The second test matters because calling an empty std::function throws.
  if (auto it = builders_.find(name); it != builders_.end() && it->second) clip = it->second();
  if (!clip) {
    trace("clip library: no clip named " + std::string(name));
    clip = std::make_shared<Clip>();
  }
  // A name set by the builder wins over the library name.
  if (clip->name.empty()) clip->name = std::string(name);
  return clip;
}

ClipLibrary coreClipLibrary() {
  ClipLibrary lib;
  lib.add("MC_txt", [] {
    auto clip = std::make_shared<Clip>();
    auto txt = std::make_shared<TextField>();
    txt->name = "_txt";
    TextStyle style;
    style.size = 24;
    style.color = 0xFFFFFF;
    txt->setDefaultStyle(style);
    clip->addFrameChild(txt, 1);
    return clip;
  });
  return lib;
}

}  // namespace pikorin
