#pragma once
// The user-interface layer in one include: canvases, element rectangles, texts, images,
// sprites, buttons, the system that turns fingers into button presses and the key bindings that
// hold buttons.
//
// Building a screen (content does this while it builds a scene):
//   GameObject* canvas = scene.createObject("Canvas");
//   canvas->addComponent<Canvas>()->referenceResolution = {1280, 720};
//   GameObject* play = scene.createObject("play", &canvas->transform());
//   RectTransform::ensure(*play).anchorAt({0.5f, 0.5f}, {0, -120}, {320, 96});
//   play->addComponent<Image>()->sprite = buttonFace;
//   play->addComponent<Button>()->onClick.add(menu, &MainMenu_KP::Play);
//   GameObject* label = scene.createObject("Label", &play->transform());
//   RectTransform::ensure(*label).stretch();
//   Text* text = label->addComponent<Text>();
//   text->setText("开始");
//   text->alignment = TextAnchor::MiddleCenter;
// and the program (or a test) runs `UiSystem` as an engine system.
#include "platform/ui/BoundKeyFingers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
