#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/closing_signals.h"
#include "platform/terminal/telnet_stream.h"
#include "platform/terminal/terminal.h"

namespace vtr {

// The caller's terminal on standard input and output. A terminal on standard input is put in raw
// mode (no echo, no line buffering, no CR/LF translation) and restored on every way out, signals
// included; a pipe or socket is used as it is. Escape sequences become PC keys (key_decoder.h).
//
// Output never blocks the door: it goes out through a descriptor of its own opened without
// blocking (the terminal or pipe opened again; a socket is sent to without waiting), and what the
// caller does not take at once goes out during the waits that follow. A caller who takes no byte
// for a minute counts as gone (the terminal closes as at a hang-up). Only the last flush, when the
// terminal goes, waits for the output to leave, and it too stops at that minute or at a signal.
//
// Signals: SIGHUP (the caller hung up), SIGTERM and SIGINT (the session is ended from outside)
// close the terminal: they cut every wait short (the last flush's too), and WaitKey and Delay
// report kClosed with the cause from then on, so that the program ends through its own path and
// commits the visit. While a terminal exists they are held back outside its waits, which let
// them through, so that one that comes just before a wait still ends it.
// Input waiting to be taken is capped at 64 KB: what a caller types beyond it while the door is
// busy is dropped, as a full line buffer drops it.
//
// SIGQUIT, SIGABRT and the faults SIGFPE, SIGSEGV, SIGBUS and SIGILL restore the terminal
// settings and end the program with their default action; a normal exit (atexit) restores them
// too. SIGPIPE is ignored while a terminal exists: a write to a caller who is gone fails with
// EPIPE, which closes the terminal.
class PosixTerminal final : public Terminal {
 public:
  // How long a caller may take no byte of the output before counting as gone.
  static constexpr std::chrono::milliseconds kStalledOutputLimit{60'000};

  explicit PosixTerminal(int input_fd = 0, int output_fd = 1,
                         std::chrono::milliseconds stalled_output_limit = kStalledOutputLimit);
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  // The connection carries a telnet stream from now on (telnet_stream.h): the client's commands
  // are taken out of the keys and answered, and the byte 255 goes out as IAC IAC. With
  // `ask_for_character_mode` the door first asks to echo and to have each key sent at once.
  void UseTelnet(bool ask_for_character_mode);

  void Write(std::string_view bytes) override;
  // Writes what is queued, as much as the caller takes now, with as few write calls as possible.
  void Flush() override;
  // Flushes, then waits in poll (never spinning) for a key, sending the rest of the output as
  // the caller takes it. A timeout of 0 only takes what has already arrived.
  KeyEvent WaitKey(std::chrono::milliseconds timeout) override;
  // Waits as WaitKey does, without taking keys; the clock is the machine's own.
  KeyEvent Delay(Clock& clock, std::chrono::milliseconds duration) override;
  void SetAltKeys(bool alt_keys) override { alt_keys_ = alt_keys; }
  // The source's descriptors join every wait's poll; a key wait ends when the source says so.
  void WatchAlso(WaitSource* source) override { also_watched_ = source; }
  // A telnet client that said DONT ECHO (and not DO ECHO since) echoes its keys itself.
  bool CallerEchoes() const override { return telnet_ && !telnet_->door_echoes(); }

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Decodes what is pending into queued keys; `quiet` forces unfinished sequences out.
  void DecodePending(TimePoint now, bool quiet);
  // Waits up to `wait` for input, room in the output (when bytes are queued), an error on either
  // or a signal; reads what has arrived and sends what the output takes.
  void WaitOnce(std::chrono::milliseconds wait);
  void ReadInput();
  // The bytes read, as keys for the decoder: a telnet stream's commands taken out (and answered;
  // `data` holds what is left), other input as it is.
  std::string_view TakeTelnet(std::string_view bytes, std::string& data);
  // Queues bytes for the caller as they are.
  void Queue(std::string_view bytes);
  // Keeps what waits to be taken within its limit (the .cc file tells it).
  void DropInputBeyondLimit();
  // Sends queued bytes until the output takes no more; a failed write closes the terminal.
  void SendQueued();
  // Closes the terminal on a signal that came, or on output that stalled for too long; gives
  // the longest wait before the stall limit is reached.
  std::chrono::milliseconds CheckEnds(TimePoint now);
  // Sends everything queued, waiting for the caller within the stall limit.
  void Drain();
  ssize_t WriteSome(const char* data, size_t length);
  // The caller is gone: no more output, no more keys.
  void MarkClosed(HangUpCause cause);
  KeyEvent ClosedEvent() const;

  int input_fd_;
  int output_fd_;
  std::chrono::milliseconds stalled_output_limit_;
  // How the output is written without blocking (the .cc file tells the ways).
  int own_output_fd_ = -1;
  bool output_is_socket_ = false;
  bool output_may_block_ = false;
  std::string out_;
  std::optional<TelnetStream> telnet_;
  TimePoint last_output_progress_{};  // when the caller last took a byte (or output was queued)
  std::string pending_input_;
  std::deque<Key> keys_;
  TimePoint last_input_{};
  bool after_cr_ = false;
  bool inside_overlong_ = false;  // the last read ended inside an overlong escape sequence
  bool input_ended_ = false;
  bool alt_keys_ = true;
  WaitSource* also_watched_ = nullptr;
  std::vector<pollfd> watched_;  // the poll's entries, kept between waits
  std::optional<HangUpCause> closed_;
  // Signals received before this terminal existed do not close it.
  ClosingSignalCounts closing_signals_at_start_;
};

}  // namespace vtr
