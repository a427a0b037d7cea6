#pragma once
// The clip library: library names ("MC_txt", "MC_Dialog1", ...) mapped to functions that build a
// new instance, so code can make "a new MC_txt". Each subsystem registers the clips it draws.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/ui/display/clip.h"

namespace pikorin {

class ClipLibrary {
 public:
  using Builder = std::function<std::shared_ptr<Clip>()>;

  // Registers or replaces the builder of a name.
  void add(std::string name, Builder builder);
  bool has(std::string_view name) const;
  // A new instance named after its library name. An unknown name gives an empty clip and a
  // trace line, so a missing piece of art shows as nothing instead of stopping the game.
  std::shared_ptr<Clip> make(std::string_view name) const;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

// The library of the core: "MC_txt", a clip holding one text field "_txt" at its origin.
ClipLibrary coreClipLibrary();

}  // namespace pikorin
