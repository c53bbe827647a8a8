#include "setup/exchange_editor.h"

#include <array>
#include <string_view>

#include "setup/fields.h"
#include "setup/screen_images.h"
#include "setup/selection.h"

namespace vtr {

namespace {

constexpr int kDigits = 5;
constexpr uint8_t kMaxExchangeKey = 'E';
constexpr int kMaxExchangeRow = 9;
constexpr ByColour<int> kColourColumn = {36, 48, 64};

// `SetupRecord.ExchangeRate` in its order: each kind of credit into the two others. A rate sits
// on the row of the kind it exchanges from, in the column of the kind it exchanges to.
constexpr std::array<Position, 6> kRateCells = {{
    {48, 12},  // minutes to file points
    {64, 12},  // minutes to kilobytes
    {36, 15},  // file points to minutes
    {64, 15},  // file points to kilobytes
    {36, 18},  // kilobytes to minutes
    {48, 18},  // kilobytes to file points
}};
// The row keys by the kind exchanged from: rates 2 x colour and 2 x colour + 1.
constexpr std::string_view kRateKeys = "MFK";

void ShowExchange(const SetupSession& session) {
  DrawCrunchedScreen(ExchangeScreen(), session.screen.cells());
  session.screen.SetBackground(pc_colour::kLightGrey);
  session.screen.SetTextColour(pc_colour::kMagenta);
  const SetupRecord& setup = session.setup;
  for (int colour = 0; colour < kColours; ++colour) {
    WriteNumber(session, {kColourColumn[colour], kMaxExchangeRow}, setup.MaxExchange[colour]);
  }
  for (size_t rate = 0; rate < kRateCells.size(); ++rate) {
    WriteNumber(session, kRateCells[rate], setup.ExchangeRate[rate]);
  }
  session.screen.GoTo({1, 1});
}

void EditMaxExchange(const SetupSession& session) {
  for (int colour = 0; colour < kColours; ++colour) {
    EditNumber(session, {kColourColumn[colour], kMaxExchangeRow}, kDigits,
               session.setup.MaxExchange[colour]);
  }
}

void EditRates(const SetupSession& session, int from_colour) {
  for (int rate = 2 * from_colour; rate < 2 * from_colour + 2; ++rate) {
    EditNumber(session, kRateCells[rate], kDigits, session.setup.ExchangeRate[rate]);
  }
}

}  // namespace

void RunExchangeEditor(SetupSession& session) {
  ShowExchange(session);
  for (;;) {
    uint8_t key = ReadUpperKey(session.keys);
    if (key == key::kEscape) return;
    if (key == kMaxExchangeKey) {
      EditMaxExchange(session);
    } else if (size_t from = kRateKeys.find(static_cast<char>(key)); from != kRateKeys.npos) {
      EditRates(session, static_cast<int>(from));
    }
  }
}

}  // namespace vtr
