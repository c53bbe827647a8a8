/*
 * Builds a folder of data files for the door to run on, sized by a user count. Single-record files
 * hold the setup and the configuration; the user and gambler files get one record per user,
 * streamed through a shared writer that encodes records on demand. Both big files take their names
 * from the same function, so the same index means the same person in each.
 */
#include "figures/bench_board.h"

#include <time.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "init/shipped_setup.h"

namespace vtr::bench {
namespace {

tm Today() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return local;
}

template <size_t kSize>
void Append(std::vector<uint8_t>& bytes, const std::array<uint8_t, kSize>& record) {
  bytes.insert(bytes.end(), record.begin(), record.end());
}

// Writes `count` records made by `record(i)`, a few thousand at a time.
template <typename Make>
void WriteRecords(const std::filesystem::path& path, size_t count, Make record) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < count; ++i) {
    Append(bytes, record(i));
    // Flushes at 4 MiB or at the last record, so memory stays bounded however many users are asked
    // for; a count of 0 leaves an empty file.
    if (bytes.size() >= (4u << 20) || i + 1 == count) {
      out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      bytes.clear();
    }
  }
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string NameOf(size_t index, size_t count) {
  // With 1000 users, index 0 is "CALLER 0000000" and index 999 is the caller; with one user the
  // caller stands alone.
  if (index + 1 == count) return kCaller;
  char name[24];
  std::snprintf(name, sizeof name, "CALLER %07zu", index);
  return name;
}

}  // namespace

void WriteBenchBoard(const std::filesystem::path& folder, size_t users) {
  std::filesystem::create_directories(folder);
  const tm today = Today();
  auto setup = Encode(ShippedSetup(uint8_t(today.tm_wday)));
  WriteRecords(folder / "SETUP.VTR", 1, [&](size_t) { return setup; });

  BbsConfigRecord config;
  config.DailyKbLimit.fill(1000);
  auto config_bytes = Encode(config);
  WriteRecords(folder / kShippedConfigPath, 1, [&](size_t) { return config_bytes; });

  BbsUserRecord user;
  user.Birthday = "01-01-70";
  user.TimeLeft = 60;
  user.FilePoints = 100;
  user.SecurityLevel = 10;
  // One record is reused: the lambda changes the name and encodes it afresh.
  WriteRecords(folder / kShippedUserPath, users, [&](size_t i) {
    user.Name = NameOf(i, users);
    return Encode(user);
  });

  GamblerRecord gambler;
  // tm_mon counts from 0, so January is stored as 1.
  gambler.LastMonth = uint16_t(today.tm_mon + 1);
  gambler.LastDay = uint16_t(today.tm_mday);
  WriteRecords(folder / "GAMBLERS.VTR", users, [&](size_t i) {
    gambler.Name = NameOf(i, users);
    return Encode(gambler);
  });
}

uint64_t SearchedBytes(const std::filesystem::path& folder) {
  return std::filesystem::file_size(folder / kShippedUserPath) +
         std::filesystem::file_size(folder / "GAMBLERS.VTR");
}

}  // namespace vtr::bench
