#pragma once
// A story picture holder: puts the sprite at a resource path into its image
// "Image_Story" (below its object). It acts where a template carries it.
#include <string>

#include "framework/ui/child_accessor.h"
#include "host/component.h"
#include "host/ui/image.h"

class StoryCgCtrl : public host::Component {
 public:
  HOST_COMPONENT(StoryCgCtrl)
  HOST_PROPERTIES(StoryCgCtrl)  // a copy finds its own image
  // A path that is no sprite leaves the image without one.
  void LoadImage(const std::string& path);

  CHILD_ROOT(StoryCgCtrl)
  CHILD_NODE_WITH(Image_Story, Image, host::ui::Image)
  host::ui::Image* Image_Story() { return ccImage_Story_Image(); }
};
