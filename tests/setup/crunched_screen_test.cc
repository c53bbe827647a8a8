/*
 * Checks DrawCrunchedScreen by giving it small hand-written images and comparing all 2000 cells of
 * an 80 by 25 screen afterwards. A case lists just the cells it expects to be painted; expected
 * and actual arrays start from the same filler, so a stray write fails as surely as a missing one.
 * Row builds the full-row expectations that some cases then adjust. A separate test passes a
 * destination shorter than its array, to see where the painting stops.
 */
#include "setup/crunched_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vtr {
namespace {

constexpr int kColumns = 80;
constexpr int kCells = 80 * 25;
// What every cell holds before the painting: a cell no image code writes keeps it.
constexpr Cell kUntouched{'.', 0x42};

// Column and row count from 1, as on a text screen; the test turns them into an array index.
struct PaintedCell {
  int column;
  int row;
  uint8_t character;
  uint8_t attribute;
};

struct RenderCase {
  const char* name;
  std::vector<uint8_t> image;
  std::vector<PaintedCell> painted;  // every other cell is untouched
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

// Cells come in column order, so column n sits at index n - 1; the cases that overwrite cells[78]
// and cells[79] rely on this for columns 79 and 80.
std::vector<PaintedCell> Row(int row, uint8_t character, uint8_t attribute) {
  std::vector<PaintedCell> cells;
  for (int column = 1; column <= kColumns; ++column) {
    cells.push_back({column, row, character, attribute});
  }
  return cells;
}

class DrawCrunchedScreenTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(DrawCrunchedScreenTest, PaintsTheCells) {
  const RenderCase& c = GetParam();
  std::array<Cell, kCells> expected;
  expected.fill(kUntouched);
  for (const PaintedCell& cell : c.painted) {
    // Row by row, counted from 0: column 3 of row 2 is 1 * 80 + 2 = 82. Later entries win if a
    // cell is listed twice.
    expected[(cell.row - 1) * kColumns + (cell.column - 1)] = Cell{cell.character, cell.attribute};
  }
  std::array<Cell, kCells> cells;
  cells.fill(kUntouched);
  DrawCrunchedScreen(c.image, cells);
  for (int i = 0; i < kCells; ++i) {
    EXPECT_EQ(cells[i], expected[i])
        << "column " << i % kColumns + 1 << ", row " << i / kColumns + 1 << ": '"
        << cells[i].character << "' " << int(cells[i].attribute);
  }
}

// A run's count byte is one less than its length: 25, 79 blanks 80 cells. Attributes build up from
// the codes before a glyph: 17, 27, 12 gives background 1 (0x10), blink (0x80) and foreground 12
// (0x0C), together 0x9C.
INSTANTIATE_TEST_SUITE_P(
    Codes, DrawCrunchedScreenTest,
    ::testing::Values(
        RenderCase{.name = "empty_image_draws_nothing", .image = {}, .painted = {}},
        RenderCase{.name = "attribute_starts_black_on_black",
                   .image = {'A', 'B'},
                   .painted = {{1, 1, 'A', 0x00}, {2, 1, 'B', 0x00}}},
        RenderCase{.name = "blank_run_of_80_blanks_a_whole_row",
                   .image = {14, 17, 25, 79},
                   .painted = Row(1, ' ', 0x1E)},
        RenderCase{.name = "black_background_with_blink_then_blink_cleared",
                   .image = {14, 17, 16, 27, 'A', 27, 'B'},
                   .painted = {{1, 1, 'A', 0x8E}, {2, 1, 'B', 0x0E}}},
        RenderCase{.name = "background_keeps_the_foreground",
                   .image = {14, 17, 'A'},
                   .painted = {{1, 1, 'A', 0x1E}}},
        RenderCase{.name = "foreground_keeps_background_and_blink",
                   .image = {17, 27, 12, 'A'},
                   .painted = {{1, 1, 'A', 0x9C}}},
        RenderCase{.name = "codes_28_to_31_change_nothing",
                   .image = {14, 'A', 28, 29, 30, 31, 'B'},
                   .painted = {{1, 1, 'A', 0x0E}, {2, 1, 'B', 0x0E}}},
        RenderCase{
            .name = "character_run_takes_any_glyph",
            .image = {15, 26, 2, 3, 'x'},
            .painted = {{1, 1, 3, 0x0F}, {2, 1, 3, 0x0F}, {3, 1, 3, 0x0F}, {4, 1, 'x', 0x0F}}},
        RenderCase{
            .name = "runs_continue_across_the_end_of_a_row",
            .image = {7, 25, 77, 26, 4, '*'},
            .painted =
                [] {
                  // Code 7 sets grey, 25, 77 writes 78 blanks, and 26, 4 writes five stars: two
                  // finish row 1 and three open row 2.
                  std::vector<PaintedCell> cells = Row(1, ' ', 0x07);
                  cells[78] = {79, 1, '*', 0x07};
                  cells[79] = {80, 1, '*', 0x07};
                  for (int column = 1; column <= 3; ++column) {
                    cells.push_back({column, 2, '*', 0x07});
                  }
                  return cells;
                }()},
        RenderCase{.name = "new_line_goes_to_the_line_start_plus_80",
                   .image = {'A', 'B', 24, 'C', 24, 24, 'D'},
                   .painted = {{1, 1, 'A', 0}, {2, 1, 'B', 0}, {1, 2, 'C', 0}, {1, 4, 'D', 0}}},
        RenderCase{
            .name = "new_line_after_a_run_into_the_next_row_starts_that_row",
            .image = {26, 89, 'x', 24, 'D'},
            .painted =
                [] {
                  // The run of 90 fills row 1 and ten cells of row 2. The line start is still row
                  // 1, so code 24 leads to row 2, column 1, where D replaces the first x.
                  std::vector<PaintedCell> cells = Row(1, 'x', 0);
                  cells.push_back({1, 2, 'D', 0});
                  for (int column = 2; column <= 10; ++column) {
                    cells.push_back({column, 2, 'x', 0});
                  }
                  return cells;
                }()},
        RenderCase{.name = "run_without_its_operands_ends_the_image",
                   .image = {'A', 26, 5},
                   .painted = {{1, 1, 'A', 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The array is longer than the span handed over, so a write past the span lands in cell 100, where
// the test can see it. The first run of 256 already overruns the 100 cells, and the second begins
// beyond them; cell 99 must still hold x.
TEST(DrawCrunchedScreenBounds, CellsPastTheDestinationAreDropped) {
  std::array<Cell, 200> cells;
  cells.fill(kUntouched);
  DrawCrunchedScreen(std::vector<uint8_t>{26, 255, 'x', 26, 255, 'y'},
                     std::span<Cell>(cells).first(100));
  EXPECT_EQ(cells[0], (Cell{'x', 0}));
  EXPECT_EQ(cells[99], (Cell{'x', 0}));
  EXPECT_EQ(cells[100], kUntouched);
}

}  // namespace
}  // namespace vtr
