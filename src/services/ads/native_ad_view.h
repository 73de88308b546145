#pragma once

// A native ad drawn with the game's own layout: the view binds one loaded native ad to the panel's parts (icon,
// headline, AdChoices logo, call to action and the optional texts) and registers each part with the ad client, so
// that a touch on it counts as a click on the ad. The view holds the ad until the next one, or until it goes.
//
// Every registered part must take touches (a touch box: a UiRect and a graphic that is a raycast target). The view
// checks that when it starts: a required part without one is an error; an optional one is hidden with a warning.
// Main thread only.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "platform/ad_request_client.h"

namespace sashay::Orvik::Ads {

class NativeAdView : public Component {
 public:
  // Releases the ad, also when the view's object was never shown.
  ~NativeAdView() override { DestroyAd(); }

  // The client refused a part; the message is the part's name ("icon", "headline", "adChoises", "callToAction",
  // "advertiser", "bodyText", "store" or "price").
  class RegisterNativeAdviewException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  std::shared_ptr<NativeAd> _nativeAd;
  Ref<RawImage> icon;
  Ref<Text> headline;
  Ref<RawImage> adChoises;
  Ref<Button> callToAction;
  Ref<Text> callToActionText;
  std::vector<Ref<Object>> imageViews;  // May be empty.
  // Optional: one that is absent, switched off or disabled is skipped.
  Ref<Text> advertiser;
  Ref<Text> bodyText;
  Ref<Text> store;
  Ref<Text> price;
  Ref<Object> ratingView;

  // Draws the ad into the parts and registers them, after releasing the previous ad. A refused part stops the
  // render with RegisterNativeAdviewException; the parts before it are drawn already.
  void AdRender(std::shared_ptr<NativeAd> ad);
  // Releases the ad held, if any.
  void DestroyAd();

  // Whether an object can take a touch, as every registered part must.
  static bool HasTouchBox(const Object* part);

  // The check of the touch boxes; throws for a required part.
  void Start() override;

 protected:
  virtual void ImageViewRender() = 0;
  virtual void RatingViewRender() = 0;
};

}  // namespace sashay::Orvik::Ads

namespace sashay {

// The game's view: its panel has no large images and no star rating, so those two renders are not implemented.
class MirelNativeAdView : public Orvik::Ads::NativeAdView {
 protected:
  void ImageViewRender() override;
  void RatingViewRender() override;
};

}  // namespace sashay
