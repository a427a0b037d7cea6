#pragma once
// TweenCall: a call a tween makes (at its start, each update, its end), holding any callable as
// std::function<void()> does. Tweens end by the thousand in one step, each dropping its calls, so
// the common kind of call, a small lambda whose captures copy as plain bytes (this, an index, a
// few numbers), lives inline and is copied and dropped without a call through a pointer. Any
// other callable lives on the heap, as std::function would keep it too. An empty call does
// nothing when called.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace pikorin {

class TweenCall {
 public:
  TweenCall() = default;
  TweenCall(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TweenCall> && std::is_invocable_r_v<void, std::decay_t<F>&>)
  TweenCall(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (std::is_constructible_v<bool, const D&>) {
      if (!static_cast<bool>(f)) return;  // an empty std::function or a null function pointer
    }
    if constexpr (kInline<D>) {
      ::new (static_cast<void*>(bytes_)) D(std::forward<F>(f));
      invoke_ = [](TweenCall& c) { (*std::launder(reinterpret_cast<D*>(c.bytes_)))(); };
    } else {
      heap_ = new D(std::forward<F>(f));
      invoke_ = [](TweenCall& c) { (*static_cast<D*>(c.heap_))(); };
      kept_ = &kHeapKept<D>;
    }
  }

  TweenCall(const TweenCall& o) : invoke_(o.invoke_), kept_(o.kept_) {
    if (kept_)
      heap_ = kept_->copy(o.heap_);
    else
      std::memcpy(bytes_, o.bytes_, sizeof bytes_);
  }
  TweenCall(TweenCall&& o) noexcept : invoke_(o.invoke_), kept_(o.kept_) {
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);  // a heap callable changes owner with its pointer
    o.invoke_ = &nothing;
    o.kept_ = nullptr;
  }
  TweenCall& operator=(const TweenCall& o) {
    if (this != &o) *this = TweenCall(o);
    return *this;
  }
  TweenCall& operator=(TweenCall&& o) noexcept {
    if (this == &o) return *this;
    TweenCall gone(std::move(*this));  // dropped after this holds o's callable: it may re-enter
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);
    invoke_ = std::exchange(o.invoke_, &nothing);
    kept_ = std::exchange(o.kept_, nullptr);
    return *this;
  }
  TweenCall& operator=(std::nullptr_t) {
    if (kept_) {
      TweenCall gone(std::move(*this));
    } else {
      invoke_ = &nothing;
    }
    return *this;
  }
  ~TweenCall() {
    if (kept_) kept_->drop(heap_);
  }

  explicit operator bool() const { return invoke_ != &nothing; }
  void operator()() const { invoke_(const_cast<TweenCall&>(*this)); }

 private:
  static constexpr std::size_t kBytes = 2 * sizeof(void*);

  template <class D>
  static constexpr bool kInline = std::is_trivially_copyable_v<D> && sizeof(D) <= kBytes && alignof(D) <= alignof(void*);

  // How a heap callable is copied and dropped.
  struct HeapKept {
    void* (*copy)(const void*);
    void (*drop)(void*);
  };
  template <class D>
  static constexpr HeapKept kHeapKept{[](const void* p) -> void* { return new D(*static_cast<const D*>(p)); },
                                      [](void* p) { delete static_cast<D*>(p); }};

  static void nothing(TweenCall&) {}

  union {
    alignas(void*) unsigned char bytes_[kBytes] = {};
    void* heap_;
  };
  void (*invoke_)(TweenCall&) = &nothing;
  const HeapKept* kept_ = nullptr;  // none: the callable is inline
};

}  // namespace pikorin
