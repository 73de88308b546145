// Draws each house ad and form of the desktop's services over the real home screen, for looking at them:
// sashay-ad-shots --content DIR --out DIR.

#include <cstdio>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "driver/playtest.h"
#include "driver/script.h"
#include "engine/ui/ui_rect.h"
#include "platform/consent.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/review.h"
#include "scenes/scene_list.h"

namespace {

using namespace sashay;

// Clears what the previous picture left, brings up the thing called `name`, then runs frames so
// that it is on screen when the script takes the shot. Names without a branch of their own are
// full-screen ads.
void Show(const std::string& name, playtest::Playtest& run) {
  AdOverlay& overlay = AdOverlay::Ensure();
  MediationClient& mediation = MediationClient::Get();
  // One run makes all the pictures in turn, so a full-screen ad from the last mark is closed and
  // both views are hidden first.
  overlay.CloseFullScreen();
  mediation.ShowView(AdFormat::Banner, "house-banner", false);
  mediation.ShowView(AdFormat::MRec, "house-mrec", false);
  if (name == "banner" || name == "mrec") {
    const AdFormat format = name == "banner" ? AdFormat::Banner : AdFormat::MRec;
    mediation.ShowView(format, format == AdFormat::Banner ? "house-banner" : "house-mrec", true);
  } else if (name == "native") {
    // The load ends in a callback during later frames. It moves the ad into `loaded`, which keeps
    // it alive while the panel is built, and the frames stop as soon as that is set.
    auto loader = AdRequestClient::Get().MakeNativeLoader("house-native");
    std::shared_ptr<NativeAd> loaded;
    loader->SetHandlers({.onLoaded = [&](std::shared_ptr<NativeAd> ad) { loaded = std::move(ad); },
                         .onFailed = [](const AdNetworkError& error) { throw std::runtime_error(error.details); }});
    loader->Load();
    if (!run.FramesUntil(3, [&] { return loaded != nullptr; })) throw std::runtime_error("no native ad came");
    Object& panel = AdOverlay::BuildNativePanel(overlay.Owner(), loaded->Content());
    panel.Get<UiRect>()->SetAnchors({0.5f, 0.5f});
  } else if (name == "consent") {
    // The form is asked for inside the callback, because whether one is required is known only
    // after the update.
    Consent::Get().RequestInfoUpdate(false, [](auto) { Consent::Get().LoadAndShowFormIfRequired(nullptr); });
  } else if (name == "review") {
    Review::Get().RequestFlow([](std::optional<Review::Ticket> ticket, const std::string&) {
      // A request that gives no ticket launches nothing.
      if (ticket) Review::Get().LaunchFlow(*ticket, nullptr);
    });
  } else {
    const AdFormat format = name == "rewarded"   ? AdFormat::Rewarded
                            : name == "app_open" ? AdFormat::AppOpen
                                                 : AdFormat::Interstitial;
    // The unit's name has a hyphen where the picture's has an underscore: app_open gives
    // house-app-open, and rewarded gives house-rewarded.
    const std::string unit = std::string("house-") + (name == "app_open" ? "app-open" : name);
    mediation.Load(format, unit);
    run.FramesUntil(3, [&] { return mediation.IsReady(format, unit); });
    mediation.Show(format, unit, "shot", "");
  }
  // The condition is never true, so the frames run for the full time: 2.2 for the rewarded ad, 0.5
  // for the others.
  run.FramesUntil(name == "rewarded" ? 2.2 : 0.5, [] { return false; });
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Draws the house ads and the services' forms over the home screen.", "sashay-ad-shots");
  std::string content, out = ".", data = "/tmp/sashay-ad-shots";
  app.add_option("--content", content, "The baked content")->required();
  app.add_option("--out", out, "Where the pictures go");
  app.add_option("--data", data, "A data folder to play in");
  CLI11_PARSE(app, argc, argv);
  // Starts from an empty data folder, so an earlier run's save can't change the home screen.
  std::filesystem::remove_all(data);
  const char* platform = "/tmp/sashay-ad-shots.json";
  // The shipped services, with consent required so that its form shows; the content may be another build's.
  nlohmann::json services = nlohmann::json::parse(ReadFile(Path(SASHAY_SOURCE_DIR) / "content/config/platform.json"));
  // A merge patch replaces only the keys it names, so the other consent and browser settings stay
  // as shipped.
  services.merge_patch({{"consent", {{"required", true}}}, {"network", "online"}, {"browser", {{"open", false}}}});
  ReplaceFile(platform, services.dump());
  // The script waits for the home screen, then has two lines for each picture. "mark banner" calls
  // onMark, which ends in Show, and "shot banner.png" then saves the frame.
  std::string script = "until CanvasStart 40\nwait 1\n";
  for (const char* name : {"banner", "mrec", "native", "interstitial", "rewarded", "app_open", "consent", "review"}) {
    script += fmt::format("mark {0}\nshot {0}.png\n", name);
  }
  playtest::Playtest run({.content = content,
                          .data = data,
                          .out = out,
                          .platform = platform,
                          .onMark =
                              [](const std::string& name, playtest::Playtest& game) {
                                // This set-up runs again at each mark, before Show. Frames pass
                                // after the clients are initialized and again after the views are
                                // created, so work that needs frames can go on between the steps.
                                MediationClient::Get().SetKey("house");
                                MediationClient::Get().Initialize(nullptr);
                                AdRequestClient::Get().Initialize({}, nullptr);
                                game.FramesUntil(0.2, [] { return false; });
                                // The names of both views must match those that Show passes to
                                // ShowView.
                                MediationClient::Get().CreateBanner("house-banner", AdViewPosition::BottomCenter);
                                MediationClient::Get().CreateMRec("house-mrec", AdViewPosition::CenterLeft);
                                game.FramesUntil(0.2, [] { return false; });
                                Show(name, game);
                              }},
                         GameScenes(), playtest::ParseScript(script));
  return run.Run() ? 0 : 1;
}
