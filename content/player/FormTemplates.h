#pragma once
// The player's five forms and the transformation effect as templates, each put together from a
// table of named parts.
#include <vector>

#include "platform/core/Template.h"
#include "platform/render/Material.h"

namespace content::player {

struct FormTemplates {
  platform::Template robot, leopard, bike, helicopter, plane;
  platform::Template effect;  // the glowing ring shown while a change plays

  std::vector<const platform::Template*> all() const;
};

// `paint`: the chosen robot's material set; `glow`: the effect's.
FormTemplates makeFormTemplates(const std::vector<platform::MaterialPtr>& paint,
                                const std::vector<platform::MaterialPtr>& glow);

}  // namespace content::player
