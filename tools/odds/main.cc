// vantorra-odds: plays every kind of bet of the casino's games many times with the door's own game
// code and prints what each returns to the player per chip staked.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/version.h"
#include "odds/odds_bets.h"
#include "odds/odds_table.h"
#include "odds/odds_usage.h"
#include "odds/return_estimate.h"
#include "odds/seeded_random.h"
#include "platform/process/errors.h"
#include "platform/time/system_random.h"

namespace {

struct Options {
  long rounds = 20000;
  std::optional<uint32_t> seed;
  std::string game;
};

std::optional<long> PositiveNumber(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // The whole text must be a number above zero: "12x" stops at the x, an empty text leaves end at
  // its start, and "0" is refused, as a round count and as a seed.
  if (end == text || *end != '\0' || value <= 0) return std::nullopt;
  return value;
}

// The options, or nothing after a usage error (reported). Every option takes a value.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; i += 2) {
    const std::string_view option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    bool understood = value != nullptr;
    if (understood && option == "--rounds") {
      const std::optional<long> rounds = PositiveNumber(value);
      understood = rounds.has_value();
      options.rounds = rounds.value_or(0);
    } else if (understood && option == "--seed") {
      const std::optional<long> seed = PositiveNumber(value);
      understood = seed.has_value();
      options.seed = static_cast<uint32_t>(seed.value_or(0));
    } else if (understood && option == "--game") {
      options.game = value;
    } else {
      understood = false;
    }
    if (!understood) {
      std::fprintf(stderr, "vantorra-odds: %s: an unknown option or a bad value\n%s", argv[i],
                   vtr::OddsUsage().c_str());
      return std::nullopt;
    }
  }
  return options;
}

void PrintHeading(const Options& options) {
  // The string built for the seed is a temporary that lives until the printf call ends, so its
  // c_str() stays valid while printing.
  std::printf("%s: return to the player, %ld rounds a bet, %s\n\n",
              vtr::ProductAndVersion().c_str(), options.rounds,
              options.seed ? ("one generator seeded with " + std::to_string(*options.seed)).c_str()
                           : "every draw re-seeded from fresh entropy");
  std::printf("%-16s %-17s %8s %8s   %s\n", "Game", "Bet", "Rounds", "Return", "95 % interval");
}

// Whether a --game word names the game: letter case and blanks at either end do not count.
bool NamesGame(std::string_view word, std::string_view game) {
  while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  return word.size() == game.size() &&
         std::equal(word.begin(), word.end(), game.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// The games --game takes, one to a line, for a word that names none of them.
void ListGames() {
  std::fputs("vantorra-odds: the games are:\n", stderr);
  std::string_view last;
  for (const vtr::OddsBet& bet : vtr::OddsBets()) {
    if (bet.game == last) continue;
    last = bet.game;
    std::fprintf(stderr, "  %s\n", bet.game);
  }
}

// At a terminal, how far the bet's rounds have gone, on one line of standard error that the
// bet's result then replaces; elsewhere nothing, so that a log holds only the results.
void ShowProgress(const vtr::OddsBet& bet, long round, long rounds) {
  constexpr long kSteps = 100;
  if (!isatty(STDERR_FILENO) || rounds < kSteps || round % (rounds / kSteps) != 0) return;
  std::fprintf(stderr, "\r%-16s %-17s %3ld %%", bet.game, bet.bet, round * 100 / rounds);
}

void ClearProgress() {
  if (isatty(STDERR_FILENO)) std::fprintf(stderr, "\r%*s\r", 45, "");
}

// Plays the bet's rounds; false when a round wanted keys its bet did not give (a fault).
bool PlayBet(vtr::OddsTable& table, const vtr::OddsBet& bet, long rounds) {
  vtr::ReturnEstimate estimate;
  for (long round = 0; round < rounds; ++round) {
    ShowProgress(bet, round, rounds);
    try {
      estimate.Add(bet.stake, static_cast<double>(table.PlayRound(bet, round)));
    } catch (const vtr::CallerHungUp&) {
      std::fprintf(stderr, "vantorra-odds: %s, %s: round %ld asked for keys the bet has not\n",
                   bet.game, bet.bet, round + 1);
      return false;
    }
  }
  ClearProgress();
  std::printf("%-16s %-17s %8ld %8.3f   %.3f - %.3f\n", bet.game, bet.bet, rounds, estimate.Mean(),
              estimate.Low(), estimate.High());
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(vtr::OddsUsage().c_str(), stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("vantorra-odds (%s) %s\n", vtr::kProductName, vtr::kVersion);
    return 0;
  }
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return vtr::kOddsUsageExitCode;
  std::unique_ptr<vtr::RandomSource> random;
  if (options->seed) {
    random = std::make_unique<vtr::SeededRandom>(*options->seed);
  } else {
    random = std::make_unique<vtr::SystemRandom>();
  }
  vtr::OddsTable table(*random);
  PrintHeading(*options);
  bool played = false;
  for (const vtr::OddsBet& bet : vtr::OddsBets()) {
    if (!options->game.empty() && !NamesGame(options->game, bet.game)) continue;
    if (!PlayBet(table, bet, options->rounds)) return vtr::kOddsRoundFailedExitCode;
    played = true;
  }
  if (played) return 0;
  std::fprintf(stderr, "vantorra-odds: no game is called %s\n",
               vtr::ShownAsText(options->game).c_str());
  ListGames();
  return vtr::kOddsUsageExitCode;
}
