/*
 * Plays a game in which each turn takes one stake per chip colour, draws three tickets of eight
 * symbols and pays the matching ones. ScratchLottoGame hands its board, prompt and turn to
 * RunTableGame. A turn takes the stakes first, then draws all the tickets, shows them, and only
 * then pays them win by win. A flag owned by ScratchLottoGame lets later turns clear what the
 * previous turn left on the board.
 */
#include "games/wheel/scratch_lotto.h"

#include <array>
#include <chrono>
#include <string>

#include "door/door.h"
#include "games/wheel/scratch_tickets.h"
#include "games/wheel/wheel_board.h"
#include "screen/bars.h"
#include "screen/key_prompt.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "table/bets.h"
#include "table/box_line.h"
#include "table/table_loop.h"

namespace vtr {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kCellWait{100};
constexpr uint32_t kDrawRange = 1000;  // a number in 1-1000

const std::string kScratchOrQuit =
    KeyPrompt({{'S', "Scratch"}, {'Q', "Quit"}}, {.trailing_blanks = 18});
constexpr const char* kScratching = "Scratching                               ";
// Four glyphs, as wide as the uncovered " x3 ", so covering and uncovering a cell overwrite each
// other completely.
constexpr const char* kCoveredCell = "\xdb\xdb\xdb\xdb";
constexpr uint8_t kBlackBackground = pc_colour::kBlack;  // of the covered and the uncovered cells

// What tells the three tickets apart on the board and in their messages.
struct TicketStyle {
  Rect box;  // the ticket's frame
  const char* label;
  uint8_t label_ink;
  uint8_t scratched_ink;  // the uncovered cells, on black
  uint8_t message_colour;
  const char* first_suffix;   // four to seven equal symbols
  const char* second_suffix;  // all eight
};

// Indexed by ChipColour, so the entries must stand in the order of that enumeration's values.
constexpr std::array<TicketStyle, kColours> kTickets{{
    {Rect{2, 5, 35, 12}, "Red Chips :", pc_colour::kRed, pc_colour::kLightRed, pc_colour::kRed,
     " Of Red Chips                     ", " Of Red Chips                      "},
    {Rect{44, 5, 77, 12}, "Blue Chips :", pc_colour::kBlue, pc_colour::kLightBlue,
     pc_colour::kLightBlue, " Of Blue Chips                    ",
     " Of Blue Chips                     "},
    {Rect{23, 13, 56, 20}, "Green Chips :", pc_colour::kLightGreen, pc_colour::kLightGreen,
     pc_colour::kLightGreen, " Of Green Chips                   ",
     " Of Green Chips                     "},
}};

constexpr std::array<ChipColour, kColours> kTicketOrder{kRed, kBlue, kGreen};

using Tickets = std::array<ScratchTicket, kColours>;

void CoverTicket(Door& door, ChipColour colour) {
  for (int cell = 0; cell < kTicketCells; ++cell) {
    const Position place = ScratchCellPlace(colour, cell);
    WriteAt(door, place, Colour{kDarkGreyInk, kBlackBackground, 0}, kCoveredCell);
  }
}

void DrawScratchBoard(const Table& table) {
  Door& door = table.door;
  for (ChipColour colour : kTicketOrder) {
    const TicketStyle& style = kTickets[colour];
    DrawBoxFrame(door, kRaised, style.box);
    WriteAt(door, {style.box.left + 3, style.box.top + 1}, Colour{style.label_ink, kClothGrey, 0},
            style.label);
    CoverTicket(door, colour);
  }
  DrawStatusBar(table.visit);
}

void ShowTicket(Door& door, ChipColour colour, const ScratchTicket& ticket) {
  for (int cell = 0; cell < kTicketCells; ++cell) {
    const Position place = ScratchCellPlace(colour, cell);
    // The symbol is added to '0' to make one digit, which holds only while symbols stay in 0-9;
    // drawn cells are 1-4.
    WriteAt(door, place, Colour{kTickets[colour].scratched_ink, kBlackBackground, 0},
            std::string(" x") + static_cast<char>('0' + ticket[cell]) + " ");
  }
}

void PayTicket(const Table& table, ChipColour colour, const ScratchTicket& ticket) {
  const TicketStyle& style = kTickets[colour];
  // Four 1s and four 3s give two wins, each with its own message, credit and pause. The message
  // names the symbol and not the multiplier: five 3s read "x3" but return 4 times the stake, the
  // stake included.
  for (const TicketWin& win : ScratchTicketWins(ticket)) {
    const std::string message = std::string("You Won x") + static_cast<char>('0' + win.symbol) +
                                (win.all_cells ? style.second_suffix : style.first_suffix);
    ScratchPay(table, style.message_colour, colour, win.multiplier, message);
  }
}

void Scratch(const Table& table) {
  Door& door = table.door;
  ShowMessage(door, kScratching);
  Tickets tickets{};
  for (ChipColour colour : kTicketOrder) {
    // Three tickets of eight cells at 100 ms each keep the scratching message up for about 2.4 s
    // before the first ticket is uncovered.
    for (uint8_t& cell : tickets[colour]) cell = DrawScratchCell(table.visit);
  }
  for (ChipColour colour : kTicketOrder) ShowTicket(door, colour, tickets[colour]);
  for (ChipColour colour : kTicketOrder) PayTicket(table, colour, tickets[colour]);
}

StakePlaces TicketStakes() {
  return {ScratchStakePlace(kRed), ScratchStakePlace(kBlue), ScratchStakePlace(kGreen)};
}

// From the second turn on, the previous stakes are erased and the tickets covered again.
void PlayTurn(Table& table, bool& scratched) {
  if (scratched) {
    EraseBets(table, TicketStakes(), 1);
    for (ChipColour colour : kTicketOrder) CoverTicket(table.door, colour);
  }
  MakeBets(table, TicketStakes(), 1, kScratchLotto);
  // Set once the first stakes are made, so the next turn knows there are stakes to erase and
  // tickets to cover.
  scratched = true;
  Scratch(table);
}

}  // namespace

uint8_t DrawScratchCell(const Visit& visit) {
  // Equal seeds would give equal symbols; the wait in each draw lets the clock move on before the
  // next cell is seeded.
  visit.random.Reseed(visit.door.clock.Now());
  DoorDelay(visit.door, kCellWait);
  // Each symbol owns 250 of the 1000 numbers, so all four are equally likely; 1000 leaves rest 0
  // and becomes 4.
  return ScratchSymbolOf(1 + visit.random.Below(kDrawRange));
}

void ScratchPay(const Table& table, uint8_t message_colour, ChipColour colour, uint8_t multiplier,
                std::string_view message) {
  WriteAt(table.door, kMessagePlace, Colour{message_colour, kMessageColour.background, 0}, message);
  ParkCursor(table.door);
  PayColourWinnings(table, colour, 1, multiplier, kScratchLotto);
  // Capped after every single win, so a ticket's second win is added to chips already held to the
  // cap.
  ChipCap(table.visit);
  DoorDelay(table.door, kMessageWait);
}

CommandResult ScratchLottoGame(Visit& visit) {
  // The turn's lambda refers to this local, which lives until RunTableGame returns. Starting at
  // false, it makes the first turn skip the erasing.
  bool scratched = false;
  TableGame game;
  game.game = kScratchLotto;
  game.play_key = 'S';
  game.draw_board = DrawScratchBoard;
  game.show_prompt = [](const Table& table) {
    WriteAt(table.door, kMessagePlace, kPromptColour, kScratchOrQuit);
  };
  game.play_turn = [&scratched](Table& table) { PlayTurn(table, scratched); };
  return RunTableGame(visit, game);
}

}  // namespace vtr
