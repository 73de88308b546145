/*
 * Paints the pictures that are out of date, several at a time, and writes them with a list of all
 * sizes and borders. The pictures are gathered into one vector, the manifest splits them into kept
 * ones and work, and the jobs hold pointers into that vector, so it must not change until they
 * end. The list and the optional sheet come last; the sheet reads the PNGs back from disk, so it
 * shows kept pictures too.
 */
#include "bake/ui/ui_bake.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bake/bake.h"
#include "bake/manifest.h"
#include "bake/ui/ui_pictures.h"

namespace sashay::bake {
namespace {

std::vector<ui::Picture> AllPictures() {
  std::vector<ui::Picture> all;
  std::set<std::string> names;
  for (auto part : {ui::WidgetPictures, ui::IconPictures, ui::ThemePictures, ui::StagePictures, ui::GiftPictures,
                    ui::DancePictures})
    for (ui::Picture& picture : part()) {
      // The name serves as file name, manifest key and JSON key, so a duplicate would overwrite
      // its twin. BakeUi gathers the pictures before it touches the output folder.
      if (!names.insert(picture.name).second)
        throw std::logic_error(fmt::format("two screen pictures are named \"{}\"", picture.name));
      all.push_back(std::move(picture));
    }
  return all;
}

// Every picture in a cell of its own, on a checked ground that shows what is clear, with its name below.
void DrawSheet(const std::vector<ui::Picture>& pictures, const std::filesystem::path& folder,
               const std::filesystem::path& sheet) {
  constexpr int kCell = 220, kColumns = 10, kLabel = 24;
  const int rows = int(pictures.size() + kColumns - 1) / kColumns;
  ui::Surface surface(kCell * kColumns, (kCell + kLabel) * rows);
  cairo_t* cairo = *surface;
  for (int y = 0; y < surface.Height(); y += 20)
    for (int x = 0; x < surface.Width(); x += 20) {
      ui::Source(cairo, (x / 20 + y / 20) % 2 ? Rgb(0xCFC3E8) : Rgb(0xB9A9DD));
      cairo_rectangle(cairo, x, y, 20, 20);
      cairo_fill(cairo);
    }
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const double left = double(i % kColumns) * kCell, top = double(i / kColumns) * (kCell + kLabel);
    const std::string file = (folder / (pictures[i].name + ".png")).string();
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    // Fits the longer side to 208 pixels and keeps the proportions. The 16 by 512 sky gets 208 /
    // 512 = 0.40625, so it is drawn 6.5 wide and 208 high.
    const double scale =
        (kCell - 12.0) / std::max(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
    cairo_save(cairo);
    cairo_translate(cairo, left + (kCell - cairo_image_surface_get_width(image) * scale) / 2,
                    top + (kCell - cairo_image_surface_get_height(image) * scale) / 2);
    cairo_scale(cairo, scale, scale);
    cairo_set_source_surface(cairo, image, 0, 0);
    cairo_paint(cairo);
    cairo_restore(cairo);
    cairo_surface_destroy(image);
    ui::CentredText(cairo, pictures[i].name, ui::Face::Text, 16, left + kCell / 2.0, top + kCell + kLabel / 2.0,
                    kCell - 8, ui::kInk, kWhite, 0);
  }
  WriteIfChanged(sheet, surface.Png());
}

}  // namespace

UiBakeReport BakeUi(const std::filesystem::path& out, const UiBakeOptions& options) {
  const auto tell = [&](std::string_view step) {
    if (options.progress) options.progress(step);
  };
  std::vector<ui::Picture> pictures = AllPictures();
  const std::filesystem::path folder = out / "ui";
  Manifest manifest(out / "ui-manifest.json");
  std::vector<const ui::Picture*> work;
  UiBakeReport report;
  for (const ui::Picture& picture : pictures) {
    if (manifest.IsCurrent(picture.name, options.toolStamp, folder / (picture.name + ".png"))) {
      ++report.kept;
    } else {
      work.push_back(&picture);
      manifest.Forget(picture.name);
    }
  }
  tell(fmt::format("{} screen pictures to paint, {} current", work.size(), report.kept));
  // Saved before any painting, so that a run that dies midway leaves no old entry for a picture it
  // was about to replace.
  if (!work.empty()) manifest.Write();

  std::mutex finishing;
  try {
    RunJobs(work.size(), BakeThreads(options.jobs), [&](std::size_t i) {
      const ui::Picture& picture = *work[i];
      ui::Surface surface(picture.width, picture.height);
      picture.paint(surface);
      // A cairo context keeps its first error and ignores later drawing, so one check after the
      // painter covers its calls, and a failed picture is not written.
      if (cairo_status(*surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(
            fmt::format("ui/{}.png: cairo failed: {}", picture.name, cairo_status_to_string(cairo_status(*surface))));
      WriteIfChanged(folder / (picture.name + ".png"), surface.Png());
      // Painting and encoding stay outside the lock; the manifest, the count and the progress
      // callback are shared by the jobs and take turns.
      std::lock_guard lock(finishing);
      manifest.Record(picture.name, options.toolStamp);
      ++report.baked;
      tell(fmt::format("[{}/{}] ui/{}.png", report.baked, work.size(), picture.name));
    });
  } catch (...) {
    // Keeps what the finished jobs recorded, so that the next run need not paint those again.
    manifest.Write();
    throw;
  }

  // Keeps insertion order, so the file follows AllPictures and not the order in which jobs finish.
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  for (const ui::Picture& picture : pictures) {
    nlohmann::ordered_json entry = {{"size", {picture.width, picture.height}}};
    if (picture.border != Vec4(0))
      entry["border"] = {picture.border.x, picture.border.y, picture.border.z, picture.border.w};
    list[picture.name] = entry;
  }
  report.list = (folder / "pictures.json").string();
  WriteIfChanged(report.list, list.dump(1) + "\n");
  manifest.Write();
  if (!options.sheets.empty()) DrawSheet(pictures, folder, options.sheets / "ui.png");
  return report;
}

}  // namespace sashay::bake
