#pragma once
// The user-interface layer in one include: canvases, element rectangles, texts, images,
// sprites, buttons and the system that turns pointer input into button presses.
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
