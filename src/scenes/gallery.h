#pragma once

// Screen layouts by name, so that one can be built alone and looked at: sashay-layout-shots builds one in an empty
// scene, with every engine system running, and draws it. A layout registers itself in its own file, while the
// program starts:
//
//   namespace {
//   const bool kInGallery = Gallery::Add("home", [] { BuildHomeLayout(); });
//   }
//
// The builder makes the screen's objects as the game scene would (its canvas included) and may set up whatever
// game state the screen shows. The shots program links the scenes library whole, so a registration in any of its
// files counts, whether or not the game calls that file.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sashay {

class Gallery {
 public:
  using Builder = std::function<void()>;

  // Registers a builder; a second one of a name already taken is refused (false) and remembered in Clashes().
  static bool Add(std::string name, Builder build);
  // Registered names, in alphabetical order.
  static std::vector<std::string> Names();
  // Names that more than one layout asked for.
  static std::vector<std::string> Clashes();
  // Runs the builder of that name; false when there is none.
  static bool Build(std::string_view name);
};

}  // namespace sashay
