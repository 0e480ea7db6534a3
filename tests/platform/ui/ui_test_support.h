#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/objects.h"
#include "platform/ui.h"

namespace platform::ui_test {

/// A fresh runtime, a 1080x1920 phone screen over a 360x640 framebuffer, no pointer.
class UiTest : public ::testing::Test {
protected:
    ScopedRuntime runtime_;

    void SetUp() override {
        Screen::SetSize(1080, 1920);
        UiScreen::SetFramebufferSize({360, 640});
        Input::Reset();
        EventSystem::Reset();
    }
    void TearDown() override {
        Input::Reset();
        EventSystem::Reset();
    }

    Canvas& MakeCanvas(int sortingOrder = 0, std::string name = "Canvas") {
        GameObject& object = GameObject::Create(std::move(name));
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    /// An element with anchors at its parent's centre, placed by its centre.
    RectTransform& Element(RectTransform& parent, std::string name, Vec2 centre, Vec2 size) {
        RectTransform& rect = CreateUiObject(std::move(name), &parent);
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        return rect;
    }

    template <class T>
    T& ElementWith(RectTransform& parent, std::string name, Vec2 centre, Vec2 size) {
        return Element(parent, std::move(name), centre, size)
            .gameObject()
            .template AddComponent<T>();
    }

    Button& MakeButton(RectTransform& parent, std::string name, Vec2 centre, Vec2 size,
                       int* clicks) {
        RectTransform& rect = Element(parent, std::move(name), centre, size);
        rect.gameObject().AddComponent<Image>();
        Button& button = rect.gameObject().AddComponent<Button>();
        if (clicks != nullptr) {
            button.onClick.AddListener([clicks] { ++*clicks; });
        }
        return button;
    }

    /// Framebuffer pixel of a canvas point given relative to the centre in reference units
    /// (at the default screen, 3 units a pixel, y up).
    static Vec2 Px(Vec2 reference) {
        return {180.0f + reference.x / 3.0f, 320.0f - reference.y / 3.0f};
    }

    static void Frame(float dt = 1.0f / 60.0f) {
        UiStage::Update(dt);
        Input::EndFrame();
    }
    static void Down(Vec2 reference) {
        Input::SetPointer(Px(reference), true);
        Frame();
    }
    static void MoveTo(Vec2 reference, float dt = 1.0f / 60.0f) {
        Input::SetPointer(Px(reference), true);
        Frame(dt);
    }
    static void Up(Vec2 reference) {
        Input::SetPointer(Px(reference), false);
        Frame();
    }
    static void Tap(Vec2 reference) {
        Down(reference);
        Up(reference);
    }
};

/// "prefix" followed by the number (built by appending, which GCC 12's -Wrestrict checker
/// does not misread the way it misreads `"t" + std::to_string(i)`).
inline std::string Numbered(std::string prefix, int number) {
    prefix += std::to_string(number);
    return prefix;
}

/// Lit-pixel bounding box of a framebuffer cleared to black.
inline RectInt LitBounds(const Framebuffer& fb) {
    int x0 = fb.Width(), y0 = fb.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < fb.Height(); ++y) {
        for (int x = 0; x < fb.Width(); ++x) {
            const Color32 c = fb.At(x, y);
            if (c.r != 0 || c.g != 0 || c.b != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return {};
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace platform::ui_test
