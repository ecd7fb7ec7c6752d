// Threads that run queued tasks: a pool for independent calls, a serial queue where order matters.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace inkwarden {

using Task = std::function<void()>;

class WorkerPool {
 public:
  explicit WorkerPool(unsigned threads);
  ~WorkerPool();  // runs what is queued, then joins
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // False once stopped: the task is not run.
  bool post(Task task);
  // Not from one of the pool's own tasks, and from one thread at a time.
  void stop();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// One thread, tasks run in the order posted.
class SerialQueue : public WorkerPool {
 public:
  SerialQueue() : WorkerPool(1) {}
};

}  // namespace inkwarden
