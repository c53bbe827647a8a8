/*
 * Shows the bank settings and lets the user change them until the selection is given up. ShowBank
 * draws the screen picture and puts the current numbers over it; the loop then reads a selection
 * and edits either one cell or a whole row. Edits go straight into the session's setup record, and
 * nothing here saves or undoes them.
 */
#include "setup/bank_editor.h"

#include <array>
#include <string_view>

#include "setup/fields.h"
#include "setup/screen_images.h"
#include "setup/selection.h"

namespace vtr {

namespace {

constexpr ByColour<int> kValueColumn = {30, 42, 56};
// The position of a letter here is the colour index used for the columns and the record's fields,
// so the order must match kValueColumn.
constexpr std::string_view kColumnKeys = "MFK";  // by colour
// Each letter needs a home in kWordRows, kInterestKey or kChipRateKeys, as EditWholeRow takes
// whatever is left over for a chip rate.
constexpr std::string_view kRowKeys = "ABDEGILRUW";
constexpr int kDigits = 5;
constexpr int kInterestRowDigits = 3;  // the interest rates of a whole row; one cell takes 5

struct WordRow {
  uint8_t key;
  int row;
  // A pointer to the record's member, so one table serves both for showing the numbers and for
  // editing them.
  ByColour<uint16_t> SetupRecord::*field;
};
constexpr std::array<WordRow, 6> kWordRows = {{
    {'A', 6, &SetupRecord::MaxAccount},
    {'W', 7, &SetupRecord::MaxWithdrawPerDay},
    {'D', 8, &SetupRecord::MaxDepositPerDay},
    {'L', 10, &SetupRecord::MaxLoan},
    {'R', 11, &SetupRecord::LoanRatio},
    {'B', 14, &SetupRecord::BirthdayGift},
}};

constexpr uint8_t kInterestKey = 'I';
constexpr int kInterestRow = 9;

// The chip rates, one row per colour, each in its colour.
constexpr std::string_view kChipRateKeys = "EUG";  // by colour
constexpr int kFirstChipRateRow = 20;
constexpr int kChipRateColumn = 37;
constexpr int kChipRateDigits = 3;
constexpr ByColour<uint8_t> kChipColour = {pc_colour::kRed, pc_colour::kBlue,
                                           pc_colour::kLightGreen};

const WordRow* FindWordRow(uint8_t key) {
  for (const WordRow& row : kWordRows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

void ShowBank(const SetupSession& session) {
  // The picture goes first, because the numbers are written over it.
  DrawCrunchedScreen(BankScreen(), session.screen.cells());
  session.screen.GoTo({1, 1});
  session.screen.SetBackground(pc_colour::kLightGrey);
  session.screen.SetTextColour(pc_colour::kMagenta);
  const SetupRecord& setup = session.setup;
  for (int colour = 0; colour < kColours; ++colour) {
    for (const WordRow& row : kWordRows) {
      WriteNumber(session, {kValueColumn[colour], row.row}, (setup.*row.field)[colour]);
    }
    WriteNumber(session, {kValueColumn[colour], kInterestRow}, setup.InterestRate[colour]);
  }
  for (int colour = 0; colour < kColours; ++colour) {
    session.screen.SetTextColour(kChipColour[colour]);
    WriteNumber(session, {kChipRateColumn, kFirstChipRateRow + colour}, setup.ChipRate[colour]);
  }
  session.screen.GoTo({1, 1});
}

// The three cells of a row in colour order; a field ended with Esc stops the row.
template <typename Field>
void EditRowInTurn(const SetupSession& session, int row, ByColour<Field>& fields, int digits) {
  for (int colour = 0; colour < kColours; ++colour) {
    // The field that was ended with Esc is the last one visited; any other ending key moves on to
    // the next colour.
    if (EditNumber(session, {kValueColumn[colour], row}, digits, fields[colour]) == key::kEscape) {
      return;
    }
  }
}

void EditChipRate(const SetupSession& session, int colour) {
  // Sets the row's own colour and leaves it set, which is why RunBankEditor goes back to magenta
  // before each selection.
  session.screen.SetTextColour(kChipColour[colour]);
  EditNumber(session, {kChipRateColumn, kFirstChipRateRow + colour}, kChipRateDigits,
             session.setup.ChipRate[colour]);
}

void EditWholeRow(const SetupSession& session, uint8_t key) {
  SetupRecord& setup = session.setup;
  if (const WordRow* row = FindWordRow(key)) {
    EditRowInTurn(session, row->row, setup.*row->field, kDigits);
  } else if (key == kInterestKey) {
    EditRowInTurn(session, kInterestRow, setup.InterestRate, kInterestRowDigits);
  } else {
    // The place of the key in "EUG" is both the colour and the row offset: 'U' gives 1, so row 21.
    // A key outside that text would give an index of -1.
    EditChipRate(session, static_cast<int>(kChipRateKeys.find(static_cast<char>(key))));
  }
}

// One cell at the column of `colour`; the chip rates have no columns.
void EditCell(const SetupSession& session, uint8_t key, int colour) {
  SetupRecord& setup = session.setup;
  int column = kValueColumn[colour];
  // A chip rate key together with a column matches neither branch, so nothing is edited and the
  // loop asks again.
  if (const WordRow* row = FindWordRow(key)) {
    EditNumber(session, {column, row->row}, kDigits, (setup.*row->field)[colour]);
  } else if (key == kInterestKey) {
    EditNumber(session, {column, kInterestRow}, kDigits, setup.InterestRate[colour]);
  }
}

}  // namespace

void RunBankEditor(SetupSession& session) {
  ShowBank(session);
  for (;;) {
    session.screen.SetTextColour(pc_colour::kMagenta);
    std::optional<Selection> selection = ReadSelection(session, kColumnKeys, kRowKeys);
    if (!selection) return;
    // A column key narrows the edit to one cell: 'F' gives colour 1, the column at 42. Without one
    // the whole row is edited.
    if (selection->column_key) {
      int colour = static_cast<int>(kColumnKeys.find(static_cast<char>(*selection->column_key)));
      EditCell(session, selection->row_key, colour);
    } else {
      EditWholeRow(session, selection->row_key);
    }
  }
}

}  // namespace vtr
