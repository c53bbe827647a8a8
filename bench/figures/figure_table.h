#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vtr::bench {

struct Options {
  std::filesystem::path bin;
  int idle_seconds = 30;
  size_t largest = 1'000'000;
  int runs = 5;
  std::filesystem::path work;
  std::string
      only;  // one part of the figures: startup, visit, idle, watch, login, players or nodes
};

// One line of the table: the figure, its reference from the same run, their ratio and the goal.
struct Row {
  std::string figure;
  std::string measured;
  std::string reference;
  std::string ratio;
  std::string goal;
  std::optional<bool> holds;
};

// Prints the row at once and keeps it for the table at the end.
void Report(Row row);
const std::vector<Row>& ReportedRows();
// The rows as the Markdown table of docs/performance.md.
void PrintTable();

std::string Format(const char* format, double value);
std::string Times(double ratio);
std::string Ms(int64_t ns);
int64_t Median(std::vector<int64_t> values);

std::string ReadText(const std::filesystem::path& path);
std::vector<std::string> Lines(const std::string& text);
void WriteKeys(const std::filesystem::path& path, const std::string& keys);

std::string Door(const Options& options);

}  // namespace vtr::bench
