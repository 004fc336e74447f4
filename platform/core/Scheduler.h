#pragma once
// Delayed calls and timed sequences, in game time. Due items come off binary heaps ordered by
// (due time, order of scheduling), so a frame costs O(log n) per due item and nothing per item
// that is still waiting. Entries whose component is gone (or whose sequence was stopped) are
// dropped when they come due. What a pass schedules (a call made by a call, a wait begun by a
// resumed sequence, a repeating call's next beat) joins the heap when the pass ends, so it waits
// for the next frame without holding back anything else that is due now.
#include <coroutine>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/OperationName.h"
#include "platform/core/Sequence.h"

namespace platform {

class Component;
class GameObject;

class Scheduler {
 public:
  using Thunk = void (*)(Component*, const unsigned char* memberStorage);
  static constexpr std::size_t kMemberStorage = 16;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  static Scheduler* current();

  // Delayed calls.
  // `namer` turns `member` into the operation's name when the call throws (nullptr: unnamed).
  void invoke(Component* owner, uint32_t epoch, Thunk thunk, const void* member, std::size_t size,
              double seconds, double repeatSeconds = -1, OperationNamer namer = nullptr);
  void destroyLater(GameObject* object, double seconds);
  void destroyLater(Component* component, double seconds);

  // Sequences.
  // `member` and `namer` name the operation that made the sequence, for when a step throws.
  SequenceId start(Component* owner, Sequence sequence, const void* member = nullptr,
                   std::size_t size = 0, OperationNamer namer = nullptr);
  void stopAll(Component* owner);
  void stop(SequenceId id);
  bool running(SequenceId id) const;

  void waitFrame(uint32_t slot);
  void waitSeconds(uint32_t slot, double seconds);
  void waitUntil(uint32_t slot, bool (*test)(void*), void* context);

  // Phase 5 of the frame: due delayed calls, then due sequences.
  void runDueCalls(double now, int64_t frame);
  void runDueSequences(double now, int64_t frame);

  std::size_t pendingCalls() const { return calls_.size(); }
  std::size_t runningSequences() const { return runningCount_; }
  void reserve(std::size_t calls, std::size_t sequences);

 private:
  enum class CallKind : uint8_t { Invoke, DestroyObject, DestroyComponent };
  struct Call {
    double due;
    uint64_t order;
    double repeat;
    uint32_t targetIndex, targetGeneration;  // Ref of the component or object
    uint32_t epoch;
    CallKind kind;
    Thunk thunk;
    OperationNamer namer;
    unsigned char member[kMemberStorage];
  };
  struct Wake {
    double due;
    uint64_t order;
    uint32_t slot, generation;
  };
  struct FrameWake {
    int64_t frame;  // registered in this frame; resumes in a later one
    uint32_t slot, generation;
    bool (*test)(void*);  // nullptr: a plain frame wait
    void* context;
  };
  struct Slot {
    Sequence::Handle handle{};
    Component* owner = nullptr;
    uint32_t generation = 1;
    uint32_t prevOwned = 0, nextOwned = 0;  // the owner's list of sequences
    uint32_t nextFree = 0;
    bool resuming = false;
    bool stopRequested = false;
    OperationNamer namer = nullptr;
    unsigned char member[kMemberStorage] = {};
  };

  void resume(uint32_t slot);
  void reportStepError(uint32_t slot, const std::exception_ptr& error);
  void release(uint32_t slot);
  void pushCall(const Call& call);
  void pushWake(const Wake& wake);
  bool testFrameWake(const FrameWake& wake);
  void scheduleRemoval(const Object& target, CallKind kind, double seconds);

  std::vector<Call> calls_;
  std::vector<Wake> wakes_;
  std::vector<Call> incomingCalls_;  // scheduled during a pass over calls_
  std::vector<Wake> incomingWakes_;  // begun during a pass over wakes_
  bool inCallPass_ = false;
  bool inWakePass_ = false;
  std::vector<FrameWake> frameWakes_;
  std::vector<Slot> slots_;
  uint32_t freeHead_ = 0;
  uint64_t order_ = 0;
  std::size_t runningCount_ = 0;
  double now_ = 0;
  int64_t frame_ = 0;
};

}  // namespace platform
