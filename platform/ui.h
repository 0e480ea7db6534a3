#pragma once

// The interface toolkit: canvases scaled from a 1080 x 1920 reference, rectangles with anchors
// and pivots, groups, images, pixel-font texts, buttons, toggles, sliders, scroll views, layout
// groups, pointer notifications, selection, a cut-out overlay and a highlight pulse, drawn into
// the shared framebuffer after the world. See UiStage for where it runs in the frame.

#include "platform/ui_behaviour.h"
#include "platform/ui_canvas.h"
#include "platform/ui_effects.h"
#include "platform/ui_element_finder.h"
#include "platform/ui_event.h"
#include "platform/ui_event_system.h"
#include "platform/ui_font.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"
#include "platform/ui_painter.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_scroll_rect.h"
#include "platform/ui_selectables.h"
#include "platform/ui_stage.h"
#include "platform/ui_text_layout.h"
#include "platform/ui_tweens.h"
