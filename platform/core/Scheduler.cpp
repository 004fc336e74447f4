#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookError.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

Scheduler* currentScheduler = nullptr;

// Frame deltas are floats, so fifty frames of 0.02 s add up to a hair under one second; a wait
// counts as due within this much of its time.
constexpr double kDueTolerance = 1e-5;

template <class T>
bool later(const T& a, const T& b) {  // min-heap order: earliest due, then earliest scheduled
  return a.due > b.due || (a.due == b.due && a.order > b.order);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Coroutine frames come from free lists by size class, so sequences started during play reuse
// memory instead of asking the heap each time. Under the address sanitizer every frame comes
// from the heap, so a frame used after it ended is reported instead of silently recycled.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;  // up to 2 KiB; larger frames use the heap

  void* allocate(std::size_t size) {
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (kAddressSanitizer || cls >= kClasses) return ::operator new(size);
    if (Block* b = free_[cls]) {
      free_[cls] = b->next;
      return b;
    }
    return ::operator new(cls* kGranule);
  }
  void release(void* p, std::size_t size) {
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (kAddressSanitizer || cls >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* b = static_cast<Block*>(p);
    b->next = free_[cls];
    free_[cls] = b;
  }

 private:
  struct Block {
    Block* next;
  };
  Block* free_[kClasses] = {};
};

// Marks a pass over one heap; what the pass schedules joins the heap when it ends, even if a
// call throws.
template <class T>
class Pass {
 public:
  Pass(bool& flag, std::vector<T>& heap, std::vector<T>& incoming)
      : flag_(flag), heap_(heap), incoming_(incoming) {
    flag_ = true;
  }
  ~Pass() {
    flag_ = false;
    for (const T& item : incoming_) {
      heap_.push_back(item);
      std::push_heap(heap_.begin(), heap_.end(), later<T>);
    }
    incoming_.clear();
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

 private:
  bool& flag_;
  std::vector<T>& heap_;
  std::vector<T>& incoming_;
};

FramePool& framePool() {
  static FramePool pool;  // frames are made and freed on the main thread only
  return pool;
}

}  // namespace

namespace detail {
void* allocateSequenceFrame(std::size_t size) { return framePool().allocate(size); }
void freeSequenceFrame(void* p, std::size_t size) { framePool().release(p, size); }

void waitFrame(uint32_t slot) { Scheduler::current()->waitFrame(slot); }
void waitSeconds(uint32_t slot, double seconds) {
  Scheduler::current()->waitSeconds(slot, seconds);
}
void waitUntil(uint32_t slot, bool (*test)(void*), void* context) {
  Scheduler::current()->waitUntil(slot, test, context);
}
}  // namespace detail

bool SequenceId::running() const {
  Scheduler* s = Scheduler::current();
  return s && s->running(*this);
}

Scheduler::Scheduler() {
  currentScheduler = this;
  slots_.emplace_back();  // slot 0 is never used
  reserve(1024, 1024);
}

Scheduler::~Scheduler() {
  for (uint32_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].handle) slots_[i].handle.destroy();
  if (currentScheduler == this) currentScheduler = nullptr;
}

Scheduler* Scheduler::current() { return currentScheduler; }

void Scheduler::reserve(std::size_t calls, std::size_t sequences) {
  calls_.reserve(calls);
  wakes_.reserve(sequences);
  frameWakes_.reserve(sequences);
  slots_.reserve(sequences + 1);
  incomingCalls_.reserve(calls);
  incomingWakes_.reserve(sequences);
}

// --- Delayed calls --------------------------------------------------------------------------

void Scheduler::pushCall(const Call& call) {
  if (inCallPass_) {
    incomingCalls_.push_back(call);
    return;
  }
  calls_.push_back(call);
  std::push_heap(calls_.begin(), calls_.end(), later<Call>);
}

void Scheduler::pushWake(const Wake& wake) {
  if (inWakePass_) {
    incomingWakes_.push_back(wake);
    return;
  }
  wakes_.push_back(wake);
  std::push_heap(wakes_.begin(), wakes_.end(), later<Wake>);
}

void Scheduler::invoke(Component* owner, uint32_t epoch, Thunk thunk, const void* member,
                       std::size_t size, double seconds, double repeatSeconds,
                       OperationNamer namer) {
  Call call{};
  call.due = Time::time + (seconds > 0 ? seconds : 0.0);  // NaN counts as 0, not as never
  call.order = order_++;
  call.repeat = repeatSeconds;
  call.targetIndex = owner->handleIndex();
  call.targetGeneration = owner->handleGeneration();
  call.epoch = epoch;
  call.kind = CallKind::Invoke;
  call.thunk = thunk;
  call.namer = namer;
  std::memcpy(call.member, member, std::min(size, kMemberStorage));
  pushCall(call);
}

void Scheduler::destroyLater(GameObject* object, double seconds) {
  scheduleRemoval(*object, CallKind::DestroyObject, seconds);
}

void Scheduler::destroyLater(Component* component, double seconds) {
  scheduleRemoval(*component, CallKind::DestroyComponent, seconds);
}

void Scheduler::scheduleRemoval(const Object& target, CallKind kind, double seconds) {
  Call call{};
  call.due = Time::time + (seconds > 0 ? seconds : 0.0);
  call.order = order_++;
  call.repeat = -1;
  call.targetIndex = target.handleIndex();
  call.targetGeneration = target.handleGeneration();
  call.kind = kind;
  pushCall(call);
}

void Scheduler::runDueCalls(double now, int64_t frame) {
  now_ = now;
  frame_ = frame;
  const double dueBy = now + kDueTolerance;
  Pass<Call> pass(inCallPass_, calls_, incomingCalls_);
  while (!calls_.empty() && calls_.front().due <= dueBy) {
    std::pop_heap(calls_.begin(), calls_.end(), later<Call>);
    Call call = calls_.back();
    calls_.pop_back();
    Object* target = Object::resolve(call.targetIndex, call.targetGeneration);
    if (!target) continue;  // its component or object is gone
    switch (call.kind) {
      case CallKind::Invoke: {
        auto* c = static_cast<Component*>(target);
        if (c->destroyed() || c->invokeEpoch_ != call.epoch) continue;
        if (call.repeat > 0) {
          // At most once per frame, on its own beat: the beats a long frame skipped over are
          // dropped, not made up in a burst.
          Call again = call;
          again.due = call.due + call.repeat;
          if (again.due <= dueBy)
            again.due += call.repeat * (std::floor((dueBy - again.due) / call.repeat) + 1);
          again.order = order_++;
          pushCall(again);
        }
        runNamed([c] { return c->gameObject().path(); },
                 [&call] {
                   return "delayed call " +
                          (call.namer ? call.namer(call.member) : std::string("(unnamed)"));
                 },
                 [c, &call] { call.thunk(c, call.member); });
        break;
      }
      case CallKind::DestroyObject:
        static_cast<GameObject*>(target)->destroy();
        break;
      case CallKind::DestroyComponent:
        static_cast<Component*>(target)->destroy();
        break;
    }
  }
}

// --- Sequences ------------------------------------------------------------------------------

SequenceId Scheduler::start(Component* owner, Sequence sequence, const void* member,
                            std::size_t size, OperationNamer namer) {
  Sequence::Handle handle = sequence.release();
  if (!handle) return {};
  if (!owner->gameObject().activeInHierarchy() || owner->destroyed()) {
    Log::line("sequence not started: " + owner->gameObject().path() + " is inactive");
    handle.destroy();
    return {};
  }
  uint32_t index;
  if (freeHead_ != 0) {
    index = freeHead_;
    freeHead_ = slots_[index].nextFree;
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.handle = handle;
  s.owner = owner;
  s.resuming = false;
  s.stopRequested = false;
  s.namer = namer;
  std::memset(s.member, 0, kMemberStorage);
  if (member) std::memcpy(s.member, member, std::min(size, kMemberStorage));
  s.prevOwned = 0;
  s.nextOwned = owner->sequenceHead_;
  if (owner->sequenceHead_) slots_[owner->sequenceHead_].prevOwned = index;
  owner->sequenceHead_ = index;
  handle.promise().slot = index;
  ++runningCount_;
  SequenceId id{index, s.generation};
  resume(index);  // the body runs at once up to its first wait
  return id;
}

void Scheduler::resume(uint32_t index) {
  slots_[index].resuming = true;
  Sequence::Handle handle = slots_[index].handle;
  handle.resume();
  Slot& s = slots_[index];  // the slot table may have grown meanwhile
  s.resuming = false;
  if (handle.promise().error) {
    reportStepError(index, std::exchange(handle.promise().error, nullptr));
  }
  if (handle.done() || s.stopRequested) release(index);
}

// The step's exception ended the sequence: it goes, and the exception leaves naming the object
// and the operation that made the sequence.
void Scheduler::reportStepError(uint32_t index, const std::exception_ptr& error) {
  const Slot& s = slots_[index];
  Component* owner = s.owner;
  std::string where = owner ? owner->gameObject().path() : std::string("(gone)");
  std::string hook = "sequence " + (s.namer ? s.namer(s.member) : std::string("(unnamed)"));
  release(index);
  runNamed([&where] { return where; }, [&hook] { return hook; },
           [&error] { std::rethrow_exception(error); });
}

void Scheduler::release(uint32_t index) {
  Slot& s = slots_[index];
  if (!s.handle) return;
  Sequence::Handle handle = s.handle;
  s.handle = {};
  if (s.prevOwned)
    slots_[s.prevOwned].nextOwned = s.nextOwned;
  else if (s.owner)
    s.owner->sequenceHead_ = s.nextOwned;
  if (s.nextOwned) slots_[s.nextOwned].prevOwned = s.prevOwned;
  s.owner = nullptr;
  s.prevOwned = s.nextOwned = 0;
  if (++s.generation == 0) s.generation = 1;
  s.nextFree = freeHead_;
  freeHead_ = index;
  --runningCount_;
  handle.destroy();
}

void Scheduler::stop(SequenceId id) {
  if (!running(id)) return;
  Slot& s = slots_[id.slot];
  if (s.resuming)
    s.stopRequested = true;  // it is on the stack; let go once it suspends
  else
    release(id.slot);
}

void Scheduler::stopAll(Component* owner) {
  uint32_t index = owner->sequenceHead_;
  while (index) {
    uint32_t next = slots_[index].nextOwned;
    stop(SequenceId{index, slots_[index].generation});
    index = next;
  }
}

bool Scheduler::running(SequenceId id) const {
  return id.slot != 0 && id.slot < slots_.size() && slots_[id.slot].generation == id.generation &&
         slots_[id.slot].handle && !slots_[id.slot].stopRequested;
}

void Scheduler::waitFrame(uint32_t slot) {
  frameWakes_.push_back({Time::frameCount, slot, slots_[slot].generation, nullptr, nullptr});
}

void Scheduler::waitSeconds(uint32_t slot, double seconds) {
  if (!(seconds > 0)) {  // 0, negative or NaN: the next frame
    waitFrame(slot);
    return;
  }
  pushWake({Time::time + seconds, order_++, slot, slots_[slot].generation});
}

void Scheduler::waitUntil(uint32_t slot, bool (*test)(void*), void* context) {
  frameWakes_.push_back({Time::frameCount, slot, slots_[slot].generation, test, context});
}

void Scheduler::runDueSequences(double now, int64_t frame) {
  now_ = now;
  frame_ = frame;
  {
    const double dueBy = now + kDueTolerance;
    Pass<Wake> pass(inWakePass_, wakes_, incomingWakes_);
    while (!wakes_.empty() && wakes_.front().due <= dueBy) {
      std::pop_heap(wakes_.begin(), wakes_.end(), later<Wake>);
      Wake wake = wakes_.back();
      wakes_.pop_back();
      if (running(SequenceId{wake.slot, wake.generation})) resume(wake.slot);
    }
  }

  // Frame waits registered before this frame; those registered now wait for the next.
  const size_t count = frameWakes_.size();
  for (size_t i = 0; i < count; ++i) {
    FrameWake wake = frameWakes_[i];
    if (wake.frame >= frame) continue;
    if (!running(SequenceId{wake.slot, wake.generation})) {
      frameWakes_[i].slot = 0;
      continue;
    }
    if (!testFrameWake(wake)) continue;
    frameWakes_[i].slot = 0;
    if (running(SequenceId{wake.slot, wake.generation})) resume(wake.slot);
  }
  std::erase_if(frameWakes_, [](const FrameWake& w) { return w.slot == 0; });
}

// A predicate is game code: it may stop its own sequence (or deactivate its object). The slot
// counts as resuming meanwhile, so the coroutine frame holding the predicate outlives the call.
bool Scheduler::testFrameWake(const FrameWake& wake) {
  if (!wake.test) return true;
  slots_[wake.slot].resuming = true;
  bool ready = false;
  try {
    ready = wake.test(wake.context);
  } catch (...) {
    slots_[wake.slot].resuming = false;
    reportStepError(wake.slot, std::current_exception());
  }
  Slot& s = slots_[wake.slot];  // the slot table may have grown meanwhile
  s.resuming = false;
  if (s.stopRequested) {
    release(wake.slot);
    return true;  // consumed: the running check before resuming finds it gone
  }
  return ready;
}

}  // namespace platform
