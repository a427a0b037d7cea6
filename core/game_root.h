#pragma once
// The one root object of the game: owns the screens and the shared state of every subsystem.
// Its operations live in the files of their subsystem and topic; this declaration groups the
// fields by subsystem.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/clock.h"
#include "core/random.h"
#include "core/save_store.h"
#include "core/settings.h"
#include "core/ui/display/bitmap.h"
#include "core/ui/display/clip.h"
#include "core/ui/display/clip_library.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/stage.h"
#include "core/ui/display/text_field.h"
#include "core/ui/one_shot_timers.h"
#include "core/ui/tween/tween_engine.h"
#include "core/value.h"

namespace pikorin {

// A parent argument of the display helpers: a container by plain or shared pointer, or none.
struct ParentRef {
  Container* p = nullptr;
  ParentRef(std::nullptr_t) {}
  ParentRef(Container* c) : p(c) {}
  template <class T>
    requires std::is_base_of_v<Container, T>
  ParentRef(const std::shared_ptr<T>& c) : p(c.get()) {}
};

// What convertToBmp gives: the bitmap placed on the tree and the function that removes it.
struct BitmapCopy {
  std::shared_ptr<Bitmap> bmp;
  std::function<void()> dispose;
};

// What the root needs from the machine it runs on.
struct RootServices {
  Clock& clock;
  RandomSource& random;
  Settings settings;
  std::string dataDir;         // where the save store and per-install files live
  std::string deviceLanguage;  // e.g. "ja-JP", "en-US"
};

class GameRoot {
 public:
  explicit GameRoot(RootServices services);
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  // One displayed frame: pointer input, one-shot timers, frame listeners, tweens, then drawing.
  void frame();
  // The player leaves the app (window closed, signal, end of a scripted run).
  void leave();

  // --- machine ---
  Clock& clock;
  RandomSource& random;
  const Settings settings;
  const std::string dataDir;
  const std::string deviceLanguage;

  // --- identity and addresses ---
  static constexpr const char* _APP_ID = "pikorin";
  static constexpr const char* _PACKAGE_NAME = "air.zorvant.pikorin";
  const std::string _DOMAIN;

  // --- screen geometry ---
  static constexpr int W = 640;
  static constexpr int H = 960;
  static constexpr int W2 = 320;
  static constexpr int H2 = 480;

  long frameCount = 0;

  // --- save store ---
  SaveStore _so;
  // Stores in memory; reaches the disk at the next flush.
  void saveLocal(std::string_view key, Value value);
  // As saveLocal, but "record.field" sets one field of the stored record.
  void saveLocal2(std::string_view key, Value value);
  // Adds delta (read as a number) to the stored number; a falsy stored value counts as nothing.
  double addLocal(std::string_view key, const Value& delta = 1);
  // Appends to the stored list (a new list when nothing is stored); returns the new index.
  int pushLocal(std::string_view key, Value value);
  bool isExistLocal(std::string_view key) const;
  const Value& loadLocal(std::string_view key) const;
  // The stored value as a 32-bit integer; 0 when it reads as no number.
  std::int32_t loadNumLocal(std::string_view key) const;

  // --- display tree, clocks and scheduling ---
  // The top of the display tree; the platform feeds pointer input into it.
  const std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  // The root's own clip, on the stage: every screen, dialog and floating text hangs in it. Its
  // named children are the screens placed on the root ("Game", "Tab", "Chat", ...).
  const std::shared_ptr<Clip> rootMc = as<Clip>(stage->addChild(std::make_shared<Clip>()));
  ClipLibrary library = coreClipLibrary();
  TweenEngine tweens;
  OneShotTimers timers;
  // Frames a second the platform shows: 60 in front, 1 in the background.
  int frameRate = 60;
  // The renderer: draws the tree at the end of each frame (none headless).
  std::function<void(Stage&)> draw;
  // The renderer's capture of an object into a bitmap (none headless: copies stay clear).
  BitmapDrawer drawIntoBitmap;
  // The one-shot millisecond timer on the running clock; runs while tweens are paused.
  OneShotTimers::Id startTimer(double delayMs, std::function<void()> fn);
  void stopTimer(OneShotTimers::Id id);

  // --- tween front end and display helpers ---
  // The easing names (TweenOptions "tr").
  static constexpr const char* easeNone = "easeNone";
  static constexpr const char* easeOutBack = "easeOutBack";
  static constexpr const char* easeOutQuad = "easeOutQuad";
  static constexpr const char* easeOutExpo = "easeOutExpo";
  static constexpr const char* easeOutBounce = "easeOutBounce";
  static constexpr const char* easeOutElastic = "easeOutElastic";
  static constexpr const char* easeOutInQuad = "easeOutInQuad";
  static constexpr const char* easeInBack = "easeInBack";
  static constexpr const char* easeInQuad = "easeInQuad";
  static constexpr const char* easeInOutExpo = "easeInOutExpo";
  static constexpr const char* easeInOutQuad = "easeInOutQuad";
  static constexpr const char* easeInOutBack = "easeInOutBack";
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
  void pauseAllTweens() { tweens.pauseAll(); }
  void resumeAllTweens() { tweens.resumeAll(); }
  void setTweenTimeScale(double scale) { tweens.setTimeScale(scale); }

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
  // Draws the object into a bitmap that takes its place (through drawIntoBitmap).
  BitmapCopy convertToBmp(const DisplayPtr& obj, ParentRef parent = nullptr);
  double TopSize(const DisplayPtr& obj);
  double BottomSize(const DisplayPtr& obj);
  double LeftSize(const DisplayPtr& obj);
  // Calls back with each child in index order; with -1 also every descendant, parents first.
  void exeChild(const DisplayPtr& container, const std::function<void(const DisplayPtr&)>& callBack, int count = -1);
  double getRootX(const DisplayPtr& obj);
  double getRootY(const DisplayPtr& obj);
  // The open room's avatar clips (set by the rooms subsystem while a room object exists).
  std::function<std::vector<DisplayPtr>()> roomAvatarClips;
  // Brings the room's avatars, then the chat window "Chat", to the top of their parents.
  void updateHD();
  // The language of the run: setLang shows frame 2 in English, frame 1 in Japanese.
  bool _isEnglish = true;

  // --- motion effects and floating text ---
  TweenOptions _flash1Obj{{"br", 2}};
  TweenOptions _flash2Obj{{"d", 0.01}, {"t", 0.16}, {"br", 0}, {"tr", nullptr}};
  // The one text field every floating text is typeset in (never on the tree).
  const std::shared_ptr<TextField> _com_txt = library.make("MC_txt")->child<TextField>("_txt");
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
  void initComTxt();
  // The turning halo behind a draw; returns its dispose function.
  std::function<void()> showGokou(ParentRef p, double x = 320, double y = 480, int frame = 1);
  void animeCircleGauge(const std::shared_ptr<Container>& p, double totalTime, std::function<void()> timeOutCallBack);

 private:
  std::size_t pickIndex(std::size_t n);  // int(n * random), kept below n
  void addTween(const TweenTarget& target, TweenOptions& options, std::shared_ptr<void> keepAlive);
  void repeatTween(const TweenTarget& target, const std::shared_ptr<TweenOptions>& options, int count,
                   const TweenCall& each);
  double lastFrameMs_ = clock.sinceStartMs();
};

}  // namespace pikorin
