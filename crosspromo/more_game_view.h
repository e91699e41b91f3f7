#pragma once
// The base of every cross-promotion ad view: puts one ready site on screen,
// plays its creative in the descendant "VideoPlayer" (a looping video or a
// slideshow of still images), turns a tap into the client's click-through
// and gives the site back when it goes. Views never talk to the server: they
// raise the events of MoreGameEvents, which the client handles.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/game_object.h"
#include "host/handle.h"
#include "host/tween/tween.h"

namespace host::ui {
class Material;
class RawImage;
class Texture;
}  // namespace host::ui
namespace host::video {
class VideoPlayer;
}
class MoreGameGroup;

class MoreGameView : public host::Component {
 public:
  // Views are added by code; a copy keeps nothing.
  HOST_PROPERTIES(MoreGameView)

  MoreGameView();
  ~MoreGameView() override;

  // Shows the site: it becomes Displaying, its creative plays and the
  // display event goes out. Concrete views call this first.
  virtual void Display(MoreGameGroup* site);
  // Ends the view: its object goes (at the end of the frame), the view lets
  // its site go at once, then onInstanceClosed and the close event are
  // raised.
  virtual void Close();
  void OnDestroyed() override;
  // The view has let its site go (closed or destroyed).
  bool released() const { return released_; }

  // The click-through of every view's tap area.
  void Present();
  // A feedback choice of the player.
  void Feedback(const std::string& text);

  // The first direct child of parent (default: the view's object) named so.
  host::GameObject* Find(std::string_view name) const;
  host::GameObject* Find(host::GameObject* parent, std::string_view name) const;
  // Find, else the same search in each direct child's subtree, in order.
  host::GameObject* FindAll(std::string_view name) const;
  host::GameObject* FindAll(host::GameObject* parent, std::string_view name) const;
  template <class T>
  T* FindComponent(std::string_view name) const {
    return FindComponent<T>(gameObject(), name);
  }
  template <class T>
  T* FindComponent(host::GameObject* parent, std::string_view name) const;
  // The text of that descendant; nothing when it has none.
  void SetText(std::string_view nodeName, const std::string& text);

  MoreGameGroup* moreGameGroup() const { return moreGameGroup_.get(); }
  host::video::VideoPlayer* videoPlayer() const { return videoPlayer_.get(); }
  const std::vector<std::shared_ptr<host::ui::Texture>>& textureSheet() const {
    return mTextureSheet;
  }
  const std::shared_ptr<host::ui::Material>& slideMaterial() const { return mMultiTexMaterial; }
  int slideIndex() const { return mSlideIndex; }

  // Raised by Close after the view is gone (set by whoever opened it).
  std::function<void()> onInstanceClosed;

 protected:
  // Lets the site go and frees what the view made, once: at Close or when
  // the object is destroyed with its scene, whichever comes first.
  void ReleaseView();
  // What a view kind frees beyond the base (run by ReleaseView).
  virtual void OnReleased() {}
  // Plays the creative into "VideoPlayer".
  void PlayContent();
  // One step of the slideshow: show the next image, fade towards the one
  // after it after delay seconds of unscaled time.
  void SlideImage(float delay);
  // The frame of the creative (the raw image of "VideoPlayer").
  host::ui::RawImage* frame() const;

 private:
  host::Handle<MoreGameGroup> moreGameGroup_;
  host::Handle<host::video::VideoPlayer> videoPlayer_;
  std::vector<std::shared_ptr<host::ui::Texture>> mTextureSheet;
  std::shared_ptr<host::ui::Material> mMultiTexMaterial;
  std::shared_ptr<host::ui::Texture> mVideoRT;
  int mSlideIndex = 0;
  host::tween::Tween slideTween_;
  bool released_ = false;
};

template <class T>
T* MoreGameView::FindComponent(host::GameObject* parent, std::string_view name) const {
  host::GameObject* found = FindAll(parent, name);
  return found ? found->GetComponent<T>() : nullptr;
}
