// The names of the widgets, for headers that only keep pointers to them.
#pragma once

namespace lark::inline engine {
class CanvasGroup;
class Image;
class Layout;
class Node;
class ParticleSystem;
class RectTransform;
class ScrollView;
class Slider;
class Text;
class TextField;
}  // namespace lark::inline engine

namespace lark::kit {
enum class Tone;
class BadgeView;
class BarView;
class ButtonView;
class CounterView;
class KivoButton;
class PageView;
class PlateView;
class PopupView;
class TickingNumber;
class ToggleView;
}  // namespace lark::kit
