#pragma once
// Timed sequences: operations of a component that run over several frames, written as C++20
// coroutines returning platform::Sequence.
//
//   Sequence Intro::MissionStatement() {
//     statement->setActive(true);
//     co_await WaitSeconds{5};      // game time; 0 resumes on the next frame
//     statement->setActive(false);
//   }
//   ... StartSequence(&Intro::MissionStatement);
//
// StartSequence runs the body at once up to its first wait. A sequence ends when it returns,
// when its component calls StopAllSequences, when its object is deactivated, or when its
// component is removed. An exception out of a step (or out of a WaitUntil predicate) ends it and
// leaves the frame as a HookError naming the object and the sequence's operation. Coroutine frames
// come from a pool, so starting one in play costs no heap allocation once the pool has warmed up.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class Component;

namespace detail {
void* allocateSequenceFrame(std::size_t size);
void freeSequenceFrame(void* p, std::size_t size);
}  // namespace detail

class Sequence {
 public:
  struct promise_type {
    uint32_t slot = 0;         // set by the scheduler when the sequence starts
    std::exception_ptr error;  // what ended the body; the scheduler reports it

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    static void* operator new(std::size_t size) { return detail::allocateSequenceFrame(size); }
    static void operator delete(void* p, std::size_t size) { detail::freeSequenceFrame(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_{};
};

// Identifies a started sequence; tells whether it is still running.
struct SequenceId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool running() const;
};

namespace detail {
void waitFrame(uint32_t slot);
void waitSeconds(uint32_t slot, double seconds);
void waitUntil(uint32_t slot, bool (*test)(void*), void* context);
}  // namespace detail

// Resumes on the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { detail::waitFrame(h.promise().slot); }
  void await_resume() const noexcept {}
};

// Resumes after this many seconds of game time (0 or less: on the next frame).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { detail::waitSeconds(h.promise().slot, seconds); }
  void await_resume() const noexcept {}
};

// Resumes on the first frame (from the next one on) on which the predicate holds.
template <class Predicate>
struct WaitUntil {
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) {
    detail::waitUntil(
        h.promise().slot, [](void* self) { return static_cast<WaitUntil*>(self)->predicate(); },
        this);
  }
  void await_resume() const noexcept {}
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// Resumes once another sequence has ended.
struct WaitSequence {
  SequenceId id;
  bool await_ready() const noexcept { return !id.running(); }
  void await_suspend(Sequence::Handle h) {
    detail::waitUntil(
        h.promise().slot,
        [](void* self) { return !static_cast<WaitSequence*>(self)->id.running(); }, this);
  }
  void await_resume() const noexcept {}
};

}  // namespace platform
