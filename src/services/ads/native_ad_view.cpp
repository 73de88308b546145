/*
 * Binds one loaded ad at a time to the panel's parts. Start checks beforehand that the parts can
 * take touches; AdRender then releases the old ad, and for each part fills in its content before
 * registering its object with the new ad. Optional parts pass through the same registration, but
 * only while they are on show. Image and rating drawing is left to the subclass.
 */
#include "services/ads/native_ad_view.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace sashay::Orvik::Ads {
namespace {

using Part = NativeAd::Part;

// An ad without this image gives a null texture, which replaces the picture left by the previous
// ad.
TexturePtr TextureOf(const std::shared_ptr<const Image>& image) {
  return image ? Texture::FromImage(*image, Texture::Filter::Linear) : nullptr;
}

// An optional part is drawn only while it is switched on. Its own flag counts: the view itself stays hidden until
// its first ad is drawn.
template <class T>
bool IsOnShow(const Ref<T>& part) {
  return part && part->IsEnabled() && part->Owner().IsActiveSelf();
}

template <class T>
Object* ObjectOf(const Ref<T>& part) {
  // A part that is absent or gone becomes a null object, which the registration and the touch
  // check both treat as a failure.
  T* found = part.Get();
  return found ? &found->Owner() : nullptr;
}

}  // namespace

bool NativeAdView::HasTouchBox(const Object* part) {
  if (!part || !part->Get<UiRect>()) return false;
  const Graphic* graphic = part->Get<Graphic>();
  return graphic && graphic->raycastTarget;
}

void NativeAdView::DestroyAd() {
  if (!_nativeAd) return;
  _nativeAd->Destroy();
  // Dropping the pointer makes a second call harmless, so the destructor may run after an explicit
  // release.
  _nativeAd.reset();
}

void NativeAdView::AdRender(std::shared_ptr<NativeAd> ad) {
  // The old ad goes even when the new one is null; the parts then keep their last content, with no
  // ad held.
  DestroyAd();
  _nativeAd = std::move(ad);
  if (!_nativeAd) return;
  NativeAd& native = *_nativeAd;
  const NativeAdContent& content = native.Content();
  // A missing object throws just like a refused one, so the four required parts must all be bound.
  const auto enrol = [&native](Part part, Object* object, const char* name) {
    if (!object || !native.Register(part, *object)) throw RegisterNativeAdviewException(name);
  };

  if (icon) icon->texture = TextureOf(content.icon);
  enrol(Part::Icon, ObjectOf(icon), "icon");
  if (headline) headline->text = content.headline;
  enrol(Part::Headline, ObjectOf(headline), "headline");
  if (adChoises) adChoises->texture = TextureOf(content.choicesLogo);
  enrol(Part::ChoicesLogo, ObjectOf(adChoises), "adChoises");
  // The label gets the text, but the button is what is registered as the touch area.
  if (callToActionText) callToActionText->text = content.callToAction;
  enrol(Part::CallToAction, ObjectOf(callToAction), "callToAction");

  // MirelNativeAdView throws from ImageViewRender, so its list must stay empty; likewise its
  // rating view must be absent or inactive.
  if (!imageViews.empty()) {
    ImageViewRender();
    for (const Ref<Object>& view : imageViews) {
      if (view && !native.Register(Part::Image, *view)) Log::Warning("NativeAdView: an image view was refused");
    }
  }
  const auto optional = [&](const Ref<Text>& label, const std::string& value, Part part, const char* name) {
    if (!IsOnShow(label)) return;
    label->text = value;
    enrol(part, ObjectOf(label), name);
  };
  optional(advertiser, content.advertiser, Part::Advertiser, "advertiser");
  optional(bodyText, content.body, Part::Body, "bodyText");
  // The client has no slot of its own for the store: it goes where the body text goes.
  optional(store, content.store, Part::Body, "store");
  optional(price, content.price, Part::Price, "price");
  if (ratingView && ratingView->IsActiveSelf()) RatingViewRender();
}

void NativeAdView::Start() {
  const struct {
    Object* part;
    const char* name;
  } required[] = {{ObjectOf(icon), "Icon"},
                  {ObjectOf(headline), "title"},
                  {ObjectOf(adChoises), "adChoises"},
                  {ObjectOf(callToAction), "callToAction"}};
  for (const auto& [part, name] : required) {
    // An absent part has no touch box either, so it ends here with the same message.
    if (!HasTouchBox(part)) throw std::runtime_error(fmt::format("NativeAdView: Missing BoxCollider in {}", name));
  }
  for (const Ref<Object>& view : imageViews) {
    if (!view || HasTouchBox(view.Get())) continue;
    Log::Warning("NativeAdView: Missing BoxCollider in imageView");
    view->SetActive(false);
  }
  const struct {
    Object* part;
    const char* name;
  } optional[] = {{ObjectOf(advertiser), "advertiser"},
                  {ObjectOf(bodyText), "bodyText"},
                  {ObjectOf(store), "store"},
                  {ObjectOf(price), "price"}};
  for (const auto& [part, name] : optional) {
    if (!part || HasTouchBox(part)) continue;
    Log::Warning("NativeAdView: Missing BoxCollider in {}", name);
    // Switching the object off also makes IsOnShow false, so AdRender neither fills nor registers
    // this part.
    part->SetActive(false);
  }
}

}  // namespace sashay::Orvik::Ads

namespace sashay {

void MirelNativeAdView::ImageViewRender() {
  throw std::logic_error("MirelNativeAdView:ImageViewRender: not implemented");
}

void MirelNativeAdView::RatingViewRender() {
  throw std::logic_error("MirelNativeAdView:RatingViewRender: not implemented");
}

}  // namespace sashay
