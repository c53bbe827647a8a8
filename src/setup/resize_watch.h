#pragma once

#include <poll.h>

#include <span>
#include <vector>

#include "platform/terminal/terminal.h"

namespace vtr {

// SIGWINCH, the terminal's word that its window changed size, as a descriptor in the key wait's
// poll: the signal's handler writes a byte into a pipe whose other end the wait watches, so that a
// resize ends the wait at once and nothing has to ask for the size over and over. One watch at a
// time; the handler is taken back when it goes.
class ResizeWatch final : public WaitSource {
 public:
  ResizeWatch();
  ~ResizeWatch() override;

  void AddToWait(std::vector<pollfd>& watched) override;
  void Serve(std::span<const pollfd> ready) override;
  // A resize has come since TakeResize last said so.
  bool WaitOver() const override { return resized_; }
  // Whether a resize has come, and from now on: not since.
  bool TakeResize();

 private:
  int read_fd_ = -1;
  bool resized_ = false;
};

}  // namespace vtr
