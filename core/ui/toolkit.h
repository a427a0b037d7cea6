#pragma once
// The UI toolkit: the display tree with its clip library, the tween front end and the one-shot
// timer, display and motion helpers, buttons, floating texts, the screen-wide input hooks, the
// horizontal list, text entry and the dialogs. It knows no game: screens are built on it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/clock.h"
#include "core/local_save.h"
#include "core/random.h"
#include "core/sound/game_sound.h"
#include "core/ui/avatar_layer.h"
#include "core/ui/dialogs/dialogs.h"
#include "core/ui/display/bitmap.h"
#include "core/ui/display/clip.h"
#include "core/ui/display/clip_library.h"
#include "core/ui/display/stage.h"
#include "core/ui/display/text_field.h"
#include "core/ui/key.h"
#include "core/ui/one_shot_timers.h"
#include "core/ui/parent_ref.h"
#include "core/ui/scroll_panel_x.h"
#include "core/ui/text_entry.h"
#include "core/ui/tween/tween_engine.h"

namespace pikorin {

// What convertToBmp gives: the bitmap placed on the tree and the function that removes it.
struct BitmapCopy {
  std::shared_ptr<Bitmap> bmp;
  std::function<void()> dispose;
};

struct ToolkitContext {
  Clock& clock;
  TweenEngine& tweens;
  RandomSource& random;
  LocalSave& save;
  GameSound& sound;
  bool isEnglish;
  // The renderer's capture of an object into a bitmap (none headless: copies stay clear).
  BitmapDrawer drawIntoBitmap;
};

class Toolkit {
 public:
  static constexpr int W = 640;
  static constexpr int H = 960;
  static constexpr int W2 = 320;
  static constexpr int H2 = 480;

  explicit Toolkit(ToolkitContext context);
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  // Steps the time-driven parts in the frame's order: timers, frame listeners, then tweens.
  void advance(double nowMs, double elapsedSeconds);

  // --- display tree, clocks and scheduling ---
  // The top of the display tree; the platform feeds pointer input into it.
  const std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  // The root clip on the stage: every screen, dialog and floating text hangs in it. Its named
  // children are the screens ("Game", "Tab", "Chat", ...).
  const std::shared_ptr<Clip> rootMc = as<Clip>(stage->addChild(std::make_shared<Clip>()));
  ClipLibrary library = coreClipLibrary();
  TweenEngine& tweens;
  OneShotTimers timers;
  // Typing into the focused input field; the platform feeds it.
  TextEntry textEntry;
  // The one-shot millisecond timer on the running clock; runs while tweens are paused.
  OneShotTimers::Id startTimer(double delayMs, std::function<void()> fn);
  void stopTimer(OneShotTimers::Id id);

  // --- tween front end ---
  // Short keys: t d tr s sx sy r a w h br be gl glc st up comp (and the long forms time, scaleX,
  // scaleY, onUpdate, onComplete); any other numeric key is a property of the target. The record
  // is rewritten in place into the engine's long keys, so passing it again gives the same tween.
  void T(const TweenTarget& target, TweenOptions& options);
  void T(const TweenTarget& target, TweenOptions&& options) { T(target, options); }
  // As T; at the end runs the caller's end call, then removes the target from its parent.
  void TR(const TweenTarget& target, TweenOptions& options);
  void TR(const TweenTarget& target, TweenOptions&& options) { TR(target, options); }
  // As T; hides the target now and shows it at the start (unless the options carry st).
  void TV(const TweenTarget& target, TweenOptions& options);
  void TV(const TweenTarget& target, TweenOptions&& options) { TV(target, options); }
  // The same tween count times (negative: until RT), running each after every pass.
  void IT(const TweenTarget& target, TweenOptions options, int count = -1, TweenCall each = {});
  // Removes every tween of the target; none of their calls runs afterwards.
  void RT(const TweenTarget& target);
  // A delayed call of the tween engine (it pauses with the tweens): fn after seconds.
  void delayedCall(double seconds, TweenCall fn);

  // --- display helpers ---
  DisplayPtr AD(ParentRef parent, DisplayPtr child, std::optional<double> x = {}, std::optional<double> y = {},
                std::optional<double> scale = {}, std::optional<int> frame = {}, bool caching = false);
  template <class C>
    requires std::is_base_of_v<DisplayObject, C>
  std::shared_ptr<C> AD(ParentRef parent, std::shared_ptr<C> child, std::optional<double> x = {},
                        std::optional<double> y = {}, std::optional<double> scale = {},
                        std::optional<int> frame = {}, bool caching = false) {
    AD(parent, DisplayPtr(child), x, y, scale, frame, caching);
    return child;
  }
  void RM(const DisplayPtr& obj);
  void HD(const DisplayPtr& obj, bool show = false);
  DisplayPtr XY(const DisplayPtr& obj, double x, double y);
  void SC(const DisplayPtr& obj, double s = 0);
  DisplayPtr cache(const DisplayPtr& obj, bool withTransform = true);
  void cacheOff(const DisplayPtr& obj);
  void BtnOn(const DisplayPtr& clip);
  void BtnOff(const DisplayPtr& clip, bool off = true);
  // Frame 1 in a Japanese run, frame 2 in an English one.
  void setLang(const DisplayPtr& clip);
  int RadFrame(const DisplayPtr& clip);
  // An element picked uniformly; absent for a missing or empty list.
  Value RadArray(const Value& list);
  template <class E>
  const E* RadArray(const std::vector<E>& list) {
    return list.empty() ? nullptr : &list[pickIndex(list.size())];
  }
  // Shuffles in place (Fisher-Yates with the game's random source) and gives the list back.
  Value Shuffle(const Value& list);
  template <class E>
  std::vector<E>& Shuffle(std::vector<E>& list) {
    for (std::size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[pickIndex(i)]);
    return list;
  }
  std::shared_ptr<Clip> Rect(ParentRef parent, double x, double y, double w, double h, double alpha = 1,
                             std::uint32_t colour = 0x00FF00);
  std::shared_ptr<Clip> addTxt(ParentRef parent, const std::string& html, double x, double y);
  // Draws the object into a bitmap that takes its place (through the renderer's capture).
  BitmapCopy convertToBmp(const DisplayPtr& obj, ParentRef parent = nullptr);
  // Draws source into the bitmap with the renderer's capture; false (nothing drawn) headless.
  bool drawIntoBitmap(const DisplayObject& source, BitmapData& into, double offsetX, double offsetY);
  double TopSize(const DisplayPtr& obj);
  double BottomSize(const DisplayPtr& obj);
  double LeftSize(const DisplayPtr& obj);
  // Calls back with each child in index order; with -1 also every descendant, parents first.
  void exeChild(const DisplayPtr& container, const std::function<void(const DisplayPtr&)>& callBack, int count = -1);
  double getRootX(const DisplayPtr& obj);
  double getRootY(const DisplayPtr& obj);
  // Brings the room members' avatars (the avatar layer's), then the chat window "Chat" to the
  // top of the root.
  void updateHD();
  // The rooms while the game has them; none: no avatars to bring up.
  void setAvatarLayer(AvatarLayer* layer) { avatarLayer_ = layer; }

  // --- motion effects and floating text ---
  void InitMat(const DisplayPtr& clip);
  void ResetMat(const DisplayPtr& clip);
  void InitMat2(const DisplayPtr& clip);
  void Flash(const DisplayPtr& obj, std::optional<double> br = {}, double t = 0.16);
  void FlashCol(const DisplayPtr& obj, std::uint32_t colour = 0xFFFF00, double t = 0.03);
  void Edge(const DisplayPtr& obj, double blur = 4, std::uint32_t colour = 0xFFFFFF, int quality = 3);
  void Shake(const DisplayPtr& clip, double amp = 30, double t = 0.7, std::string_view axes = "WH", int n = 1);
  void Tonton(const DisplayPtr& clip, double d = 0);
  void Rizumu(const DisplayPtr& m, double t = 1, double r = 8, int count = 10, double scaleRate = 0.5);
  void EndRizumu(const DisplayPtr& clip);
  void Poyon(const DisplayPtr& m, double startScale = 0.5, double goalScale = 1, double time = 0.7);
  // Floating text: returns its dispose function (safe to call more than once).
  std::function<void()> animeTxtY(const std::string& s, double x, double y, std::uint32_t col = 0x330000,
                                  double t = 2.2, double ty = -180, bool isAlpha = true, double edge = 2);
  // Sets up the one text field every floating text is typeset in (boot).
  void initComTxt();
  // The turning halo behind a draw; returns its dispose function.
  std::function<void()> showGokou(ParentRef p, double x = 320, double y = 480, int frame = 1);
  void animeCircleGauge(const std::shared_ptr<Container>& p, double totalTime, std::function<void()> timeOutCallBack);

  // --- buttons ---
  // Wires a tap target: on the press (on the release with isUp) it flashes, plays snd (else the
  // cancel or select sound), takes the clip's input off and 180 ms later (one-shot timer) gives
  // it back and runs callBack. With pressedCallBack, holding the button repeats: after pressSec,
  // every pressedSpeed seconds while the pointer stays down on it; pressedEndCallBack runs when
  // the repeat ends. Returns the remover of the handler (does nothing for a missing clip).
  std::function<void()> Btn(const DisplayPtr& m, std::function<void()> callBack, bool isCancel = false,
                            Sound snd = nullptr, bool isUp = false, bool isSndOn = true, double pressedSpeed = 0.1,
                            std::function<void()> pressedCallBack = {}, std::function<void()> pressedEndCallBack = {},
                            double pressSec = 0.7);
  // The bare variant of the setting toggles: input on, callBack at once on every press.
  void BtnChange(const DisplayPtr& m, std::function<void()> callBack);
  // Toggles a boolean setting of the save: showFrame (the switch's clip) gets frame 1 for on and
  // 2 for off; with sound the select or cancel sound plays.
  void changeLocal(std::string_view key, const std::function<void(int frame)>& showFrame = {}, bool sound = true);

  // --- screen-wide input hooks ---
  // Whether the pointer is held anywhere, and the four calls of the one owner of the hooks.
  bool _isDown = false;
  std::function<void()> _mouseDown;
  std::function<void()> _mouseUp;
  std::function<void()> _mouseMove;
  std::function<void()> _enterFrame;
  // The dispose operation of the open vertical list; none when no list is open.
  std::function<void()> _disposeScroll;
  // The open vertical list (scroll_list.h): its refresh of every row, none when no list is open;
  // its header's coin line and gem line, none when no open header has one.
  std::function<void()> _updateScroll;
  std::shared_ptr<TextField> _scrollCoin_txt;
  std::shared_ptr<TextField> _scrollGem_txt;
  // The skill flag of the list opened last, kept after it closes: a skill list's coin line shows
  // no party damage.
  bool _isWazaUI = false;
  // Where each vertical list was left, by its position key: the panel's y, for this run only.
  std::map<std::string, double, std::less<>> _scrollPosByKey;
  // Installs the hooks behind _isDown, _mouseDown, _mouseUp, _mouseMove and _enterFrame (boot).
  void initEventCom();
  struct ScreenHooks {
    std::function<void()> mouseDown, mouseUp, mouseMove, enterFrame;
  };
  // Makes the caller the one owner of the four hooks; the returned release clears them, unless
  // another owner has taken them since.
  std::function<void()> ownHooks(ScreenHooks hooks);
  // The horizontal button list (one MC_charaBtn per item; initItem gets each item with its
  // button, onTap the item of a tapped button). posSaveKey names the list; no position is kept.
  std::shared_ptr<ScrollPanelX> addScrollUIX(const Value& items, std::function<void(const Value& item)> onTap,
                                             const std::string& posSaveKey, ParentRef parent,
                                             const std::function<void(const Value& item, const std::shared_ptr<Clip>& m)>& initItem,
                                             std::optional<double> startX = -28.0);

  // --- dialogs and keys ---
  Dialogs dialogs{*this};
  // A key from the platform: Enter and Escape answer the top dialog (or the overlay above it);
  // Backspace erases in the focused field. Keys the IME is composing with are left to it.
  void keyDown(Key key) { dialogs.keyDown(key); }

  Clock& clock;
  RandomSource& random;
  LocalSave& save;
  GameSound& sound;
  const bool _isEnglish;

 private:
  std::size_t pickIndex(std::size_t n);  // int(n * random), kept below n
  void addTween(const TweenTarget& target, TweenOptions& options, std::shared_ptr<void> keepAlive);
  void repeatTween(const TweenTarget& target, const std::shared_ptr<TweenOptions>& options, int count,
                   const TweenCall& each);

  BitmapDrawer drawIntoBitmap_;
  TweenOptions _flash1Obj{{"br", 2}};
  TweenOptions _flash2Obj{{"d", 0.01}, {"t", 0.16}, {"br", 0}, {"tr", nullptr}};
  // The one text field every floating text is typeset in (never on the tree).
  const std::shared_ptr<TextField> _com_txt;
  std::uint64_t hookOwner_ = 0;
  AvatarLayer* avatarLayer_ = nullptr;
};

}  // namespace pikorin
