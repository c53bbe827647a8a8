/*
 * Collects result rows in one list for the whole process and shows them twice: when a row is
 * reported, and again as Markdown at the end. The helpers turn ratios, nanoseconds and files into
 * the strings rows are made of. The list has no lock, so rows must come from one thread.
 */
#include "figures/figure_table.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vtr::bench {
namespace {

std::vector<Row>& Table() {
  static std::vector<Row> table;
  return table;
}

}  // namespace

void Report(Row row) {
  // An empty `holds` marks a row without a goal and prints no verdict.
  std::string verdict = !row.holds ? "" : *row.holds ? "holds" : "MISSED";
  std::printf("  %-58s %-22s %-26s %-12s %-16s %s\n", row.figure.c_str(), row.measured.c_str(),
              row.reference.c_str(), row.ratio.c_str(), row.goal.c_str(), verdict.c_str());
  std::fflush(stdout);
  // Moved last, because the printing above still reads the row's strings.
  Table().push_back(std::move(row));
}

const std::vector<Row>& ReportedRows() { return Table(); }

void PrintTable() {
  std::printf("\n| Figure | Measured | Reference, same run | Ratio | Goal | |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const Row& row : Table()) {
    std::string verdict = !row.holds ? "" : *row.holds ? "holds" : "**missed**";
    std::printf("| %s | %s | %s | %s | %s | %s |\n", row.figure.c_str(), row.measured.c_str(),
                row.reference.c_str(), row.ratio.c_str(), row.goal.c_str(), verdict.c_str());
  }
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Small ratios get five decimals: 0.0025 prints as "0.00250 x" where two decimals would show 0.00.
std::string Times(double ratio) { return Format(ratio < 0.01 ? "%.5f x" : "%.2f x", ratio); }
std::string Ms(int64_t ns) { return Format("%.2f ms", double(ns) / 1e6); }

// Sorts its own copy. An even count gives the upper middle value: 1, 2, 3, 4 gives 3.
int64_t Median(std::vector<int64_t> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteKeys(const std::filesystem::path& path, const std::string& keys) {
  std::ofstream(path, std::ios::binary) << keys;
}

std::string Door(const Options& options) { return (options.bin / "vantorra").string(); }

}  // namespace vtr::bench
