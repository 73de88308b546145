#pragma once

// The screens' pictures (ui/ui_pictures.h), painted with cairo and written as
//
//   ui/<name>.png       each picture, at two pixels to a canvas unit
//   ui/pictures.json    {"button": {"size": [192, 200], "border": [left, bottom, right, top]}, ...}: every picture
//                       with its size in pixels and its nine-slice border, which the widget kit reads
//
// They are painted on a pool of threads, and the files are the same whatever their number. The output folder keeps
// a manifest (ui-manifest.json): a picture is painted again only when the program changed or its file is gone.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sashay::bake {

struct UiBakeOptions {
  int jobs = 0;                                    // Threads; 0 for one per core.
  std::string toolStamp;                           // Whatever changes with the bake's own code; a change redoes all.
  std::filesystem::path sheets;                    // When set, ui.png goes here: every picture on one sheet.
  std::function<void(std::string_view)> progress;  // Told of each step; may be empty.
};

struct UiBakeReport {
  int baked = 0, kept = 0;  // Pictures painted anew, and pictures found current.
  std::string list;         // The path of ui/pictures.json.
};

// Throws std::runtime_error when a file cannot be written or a picture cannot be painted.
UiBakeReport BakeUi(const std::filesystem::path& out, const UiBakeOptions& options = {});

}  // namespace sashay::bake
