/*
 * Shows an ad's material inside a view and passes display, click, feedback and close on to the
 * shared events. Display stores the site and PlayContent then fills the "VideoPlayer" frame,
 * either with a looping video drawn into a texture or with images, which crossfade when there are
 * several. SlideImage keeps the crossfade going by calling itself from its tween's completion.
 * Close and OnDestroyed both end in ReleaseView, which does its work once.
 */
#include "crosspromo/more_game_view.h"

#include <algorithm>

#include "crosspromo/more_game_events.h"
#include "crosspromo/more_game_group.h"
#include "host/log.h"
#include "host/transform.h"
#include "host/tween/ease.h"
#include "host/tween/ui_tweens.h"
#include "host/ui/mask.h"
#include "host/ui/raw_image.h"
#include "host/ui/sprite.h"
#include "host/ui/text.h"
#include "host/video/video_player.h"

MoreGameView::MoreGameView() = default;
MoreGameView::~MoreGameView() = default;

// --- Child lookup ------------------------------------------------------------

host::GameObject* MoreGameView::Find(std::string_view name) const {
  return Find(gameObject(), name);
}

// Looks at direct children only and returns the first in sibling order with that name; a null
// parent gives null.
host::GameObject* MoreGameView::Find(host::GameObject* parent, std::string_view name) const {
  if (!parent) return nullptr;
  for (const auto& child : parent->children())
    if (child->name() == name) return child.get();
  return nullptr;
}

host::GameObject* MoreGameView::FindAll(std::string_view name) const {
  return FindAll(gameObject(), name);
}

// Tests all direct children before going down into each child's subtree in turn, so a direct child
// wins over a deeper node of the same name. The parent itself is not tested.
host::GameObject* MoreGameView::FindAll(host::GameObject* parent, std::string_view name) const {
  if (!parent) return nullptr;
  if (auto* found = Find(parent, name)) return found;
  for (const auto& child : parent->children())
    if (auto* found = FindAll(child.get(), name)) return found;
  return nullptr;
}

void MoreGameView::SetText(std::string_view nodeName, const std::string& text) {
  if (auto* label = FindComponent<host::ui::Text>(nodeName)) label->SetText(text);
}

host::ui::RawImage* MoreGameView::frame() const {
  return FindComponent<host::ui::RawImage>("VideoPlayer");
}

// --- Showing -----------------------------------------------------------------

void MoreGameView::Display(MoreGameGroup* site) {
  // The site is stored before PlayContent, which reads it back. With a null site nothing plays,
  // but onDisplay still goes out, carrying null.
  moreGameGroup_ = site;
  if (site) site->Display();
  PlayContent();
  if (auto* events = MoreGameEvents::Current()) events->onDisplay.Invoke(site);
}

void MoreGameView::PlayContent() {
  auto* site = moreGameGroup();
  auto* raw = frame();
  if (!site || !raw) return;
  host::Transform& rect = raw->transform();
  // The size is read before the anchors move, since a stretched rectangle takes its size from
  // them. With both anchors at the centre, the size delta is the full size, so writing it back
  // keeps the frame as large as it was.
  const host::Vec2 size = rect.size();
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  raw->SetColor(host::Color::White());
  const MoreGameMaterial& material = site->material();
  const auto* info = site->adFormatInfo();
  const auto aspect = info ? info->aspectRatio : host::video::VideoAspectRatio::FitInside;

  if (material.video) {
    // At least one pixel each way, so a frame with no size yet still gets a usable texture.
    const int w = std::max(1, static_cast<int>(size.x));
    const int h = std::max(1, static_cast<int>(size.y));
    // Four zero bytes per pixel: a 320 by 180 frame takes 230400. The cast comes first so that the
    // product is computed in size_t, not int.
    mVideoRT = std::make_shared<host::ui::Texture>(
        w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0));
    raw->SetTexture(mVideoRT);
    auto* player = raw->gameObject()->GetComponent<host::video::VideoPlayer>();
    if (!player) {
      host::Log::Error("cross-promotion: the view's \"VideoPlayer\" has no video player");
      return;
    }
    videoPlayer_ = player;
    player->playOnAwake = true;
    player->isLooping = true;
    player->SetTargetTexture(mVideoRT);
    player->SetUrl(material.video->diskPath);
    player->aspectRatio = aspect;
    player->Play();
    return;
  }
  if (material.images.empty()) return;

  // Clip the frame to its rectangle: a wrapper of its size takes its place.
  host::GameObject* frameObject = raw->gameObject();
  host::GameObject* parent = frameObject->parent();
  // The frame's place among its siblings is noted before anything moves, so the wrapper can take
  // it over and the drawing order stays the same.
  const int index = frameObject->siblingIndex();
  auto* wrapper = host::GameObject::Create("__RectMask__", frameObject);
  wrapper->transform().MakeRect();
  wrapper->AddComponent<host::ui::RectMask2D>();
  wrapper->transform().SetLocalPosition({0, 0, 0});
  wrapper->transform().SetLocalEulerAngles({0, 0, 0});
  wrapper->transform().SetLocalScale({1, 1, 1});
  wrapper->transform().SetAnchorMin({0.5f, 0.5f});
  wrapper->transform().SetAnchorMax({0.5f, 0.5f});
  wrapper->transform().SetSizeDelta(size);
  // The wrapper was created under the frame, so it has to move out to the frame's parent before
  // the frame can go under it; the other way round each would be the other's parent.
  wrapper->SetParent(parent, true);
  wrapper->SetSiblingIndex(index);
  frameObject->SetParent(wrapper, true);

  for (const FileRes& image : material.images) {
    auto texture = host::ui::Texture::FromFile(image.diskPath);
    // An image that doesn't load leaves an empty texture in its slot, so front() and the slide
    // indexes below never meet a null.
    mTextureSheet.push_back(texture ? texture : std::make_shared<host::ui::Texture>());
  }
  // The first image alone sets the frame's shape; later ones are drawn into the same rectangle.
  // Without a positive size on both sides the frame keeps its own, which also avoids dividing by
  // zero.
  const float W = static_cast<float>(mTextureSheet.front()->width());
  const float H = static_cast<float>(mTextureSheet.front()->height());
  if (W > 0 && H > 0 && size.x > 0 && size.y > 0) {
    const float sx = size.x / W, sy = size.y / H;
    // For a 200 by 100 frame and a 400 by 400 image, sx is 0.5 and sy 0.25. FitOutside takes 0.5
    // and gives 200 by 200, with the overflow clipped by the wrapper; any other mode takes 0.25
    // and gives 100 by 100.
    const float scale =
        aspect == host::video::VideoAspectRatio::FitOutside ? std::max(sx, sy) : std::min(sx, sy);
    rect.SetSizeDelta({W * scale, H * scale});
  }
  if (mTextureSheet.size() > 1) {
    mMultiTexMaterial = std::make_shared<host::ui::Material>();
    mMultiTexMaterial->shader = "Nubo/UI/MultiTex";
    raw->SetMaterial(mMultiTexMaterial);
    SlideImage(1);
  } else {
    raw->SetTexture(mTextureSheet.front());
  }
}

// One step of the endless slide show: puts up the current image, then fades the next one in over
// it after the delay. The index only grows and is wrapped on use: with three images and index 2,
// image 2 shows and image 0 fades in; the next call has index 3 and starts from image 0, the one
// just faded in.
void MoreGameView::SlideImage(float delay) {
  auto* raw = frame();
  if (!raw || !mMultiTexMaterial || mTextureSheet.empty() || released_) return;
  const int n = static_cast<int>(mTextureSheet.size());
  const int i = mSlideIndex;
  raw->SetTexture(mTextureSheet[static_cast<std::size_t>(i % n)]);
  ++mSlideIndex;
  mMultiTexMaterial->SetTexture("_SecondTex", mTextureSheet[static_cast<std::size_t>((i + 1) % n)]);
  mMultiTexMaterial->SetFloat("_SecondTexFade", 0);
  // The tween may finish after the view is gone, so its callback goes through a handle.
  host::Handle<MoreGameView> self(this);
  slideTween_ = host::tween::MaterialFloat(mMultiTexMaterial, "_SecondTexFade", 1, 1)
                    .SetEase(host::tween::Ease::InOutSine)
                    .SetDelay(delay)
                    .SetUnscaled()
                    .SetTarget(this)
                    .OnComplete([self] {
                      if (auto* view = self.get()) view->SlideImage(1);
                    });
}

// --- Taps --------------------------------------------------------------------

void MoreGameView::Present() {
  if (auto* events = MoreGameEvents::Current()) events->onClick.Invoke(moreGameGroup());
}

void MoreGameView::Feedback(const std::string& text) {
  if (auto* events = MoreGameEvents::Current()) events->onFeedback.Invoke(moreGameGroup(), text);
}

// --- Ending ------------------------------------------------------------------

void MoreGameView::ReleaseView() {
  // Close releases at once and OnDestroyed calls again later; the flag makes the second call do
  // nothing. It is set before the work, so a call coming back in from Release or OnReleased also
  // stops here.
  if (released_) return;
  released_ = true;
  if (auto* site = moreGameGroup()) site->Release();
  // The frame is cleared only if it still shows this view's video texture; one set by someone else
  // is left alone.
  if (auto* raw = frame(); raw && mVideoRT && raw->texture() == mVideoRT) raw->SetTexture(nullptr);
  mVideoRT.reset();
  mTextureSheet.clear();
  if (mMultiTexMaterial) {
    // The fade is stopped before its material is dropped, so no further slide is started from it.
    slideTween_.Kill();
    mMultiTexMaterial.reset();
  }
  OnReleased();
}

void MoreGameView::Close() {
  // The object goes at the end of the frame (a view may be closed from its
  // own button or frame step); everything it holds is let go now.
  ReleaseView();
  host::GameObject::Destroy(gameObject());
  // Moved into a local first, so the callback may replace the member while it runs.
  if (auto closed = std::move(onInstanceClosed)) closed();
  if (auto* events = MoreGameEvents::Current()) events->onClosed.Invoke(moreGameGroup());
}

void MoreGameView::OnDestroyed() {
  ReleaseView();
}
