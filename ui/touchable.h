#pragma once

#include "platform/ui_graphics.h"

namespace ui {

/// An element that takes touches on its rectangle and draws nothing.
class Touchable final : public platform::Graphic {
public:
    void Draw(platform::UiPainter&, const platform::UiDrawContext&) override {}
    bool WriteDrawState(platform::UiDrawState&) const override { return true; }
};

}  // namespace ui
