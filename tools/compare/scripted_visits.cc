/*
 * Holds the visits as data: a visit is a name and its sessions, a session is a program and its
 * steps, and a step is a text to wait for and the keys to type then. Small helpers put the common
 * steps around a game's own: AtTableWithChips goes in front by way of Then, and Door adds the
 * sign-in and the closing Esc. main.cc picks visits by name, and the player in visit_player.cc
 * works through a session's steps in order. A step whose text does not come ends in a refusal, so
 * the texts have to follow the programs' screens.
 */
#include "compare/visit_script.h"

namespace vtr::compare {
namespace {

// TextShown in visit_player.cc searches for these texts one screen row at a time, case and spaces
// included, so a text has to stand whole within a row. It looks only once the program has settled:
// it waits without end, or has been quiet for 2000 ms of its own time. Text left from an earlier
// screen matches as well, so a step should wait for something that belongs to the moment its keys
// are meant for.
const char kMenu[] = "Waiting For Your Command";
const char kAmount[] = "Please Enter Amount";
const char kBets[] = "Please Make Your Bets";
// The game scripts wait for this before each round and again before the Q that leaves, so a step
// with it stands between one round and the next.
const char kQuit[] = "Quit";
const char kContinue[] = "Press Enter";
const char kSetupMain[] = "Setup Program";

// A session of the door: the name prompt, the name, the steps, and Esc on the menu bar to leave.
Session Door(std::vector<Step> steps, const char* name = "SYSOP", const char* leave_at = kMenu) {
  // The sign-in is step 1 of the session and the caller's steps count from 2; a refusal names
  // steps by this count. The \r is the Enter key.
  std::vector<Step> all = {{"Please Enter Your Name : ", std::string(name) + "\r"}};
  all.insert(all.end(), steps.begin(), steps.end());
  // Once this Esc is typed the player expects the program to end, and refuses the visit if it then
  // waits without end or goes on waiting for 90 seconds of its own time. The steps passed in
  // therefore have to bring the door back to a screen that shows leave_at, which status-line-keys
  // sets to "Games".
  all.push_back({leave_at, "\x1b"});
  return {Program::kDoor, all};
}

// The first list is taken by value and grown, so a caller's own list stays as it was; an empty
// second list gives the first back unchanged.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// Minutes deposited into the bank and turned into Red chips, then the game's key on the menu.
std::vector<Step> AtTableWithChips(const char* game_key, const std::vector<Step>& play) {
  // Five steps come before the game's own: Q and 30 for the deposit, 7 and 20 for the chips, then
  // the game's key. With Door's sign-in in front, play starts at step 7 of the session. The twelve
  // steps of black-jack are thus 7 to 18, and the Esc that leaves is step 19.
  return Then({{kMenu, "Q"}, {kAmount, "30\r"}, {kMenu, "7"}, {kAmount, "20\r"}, {kMenu, game_key}},
              play);
}

std::vector<Session> TodaysPlayersPages() {
  // Nineteen copies of the shortest session, two steps each: sign in as SYSOP, then Esc at the
  // menu.
  std::vector<Session> sessions(19, Door({}));
  // The twentieth session opens the list with Y and presses Enter once for each page, where
  // information-screens presses it only once. If the list fitted on one page, the second step
  // would wait for a prompt that is not there, so the 19 above and the length of a page belong
  // together.
  sessions.push_back(Door({{kMenu, "Y"}, {kContinue, "\r"}, {kContinue, "\r"}}));
  return sessions;
}

}  // namespace

// The VISIT arguments are compared with these names letter for letter. Where a visit has several
// sessions their order matters: in gift the receiver signs in first, SYSOP then gives to that name
// and next tries SYSOP's own, and the receiver comes back last. The setup visit is a bare Session
// without Door: it types no name, leaves with its own X, and its step numbers start at its first
// line.
const std::vector<ScriptedVisit>& ScriptedVisits() {
  // An empty text has its keys typed as soon as the program has settled, whatever the screen
  // shows, so a script that has slipped by a screen is noticed only at a later step with a text.
  // The keys of a step are sent together: "10\r" is an amount and Enter, and the ten strings in
  // status-line-keys are F1 to F10 as xterm sends them. A hex escape in C++ takes in every hex
  // digit that follows, so "\x1b" before a digit or a letter from A to F needs the string split in
  // two.
  static const std::vector<ScriptedVisit> visits = {
      {"black-jack",
       {Door(AtTableWithChips("C",
                              {
                                  {kQuit, "H"},
                                  {"Number Of Hands", "1"},
                                  {kBets, "10\r"},
                                  {"Stand", "S"},
                                  {kQuit, "H"},
                                  {"Number Of Hands", "2"},
                                  {kBets, "10\r"},
                                  {"", "5\r"},
                                  {"", "H"},
                                  {"", "S"},
                                  {"", "S"},
                                  {kQuit, "Q"},
                              }))}},
      {"hi-lo",
       {Door(AtTableWithChips("D",
                              {
                                  {kQuit, "P"},
                                  {kBets, "10\r"},
                                  {"Higher", "H"},
                                  {"", "L"},
                                  {kQuit, "P"},
                                  {kBets, "5\r"},
                                  {"Higher", "C"},
                                  {"Please Choose Card", "2"},
                                  {"Higher", "L"},
                                  {"", "H"},
                                  {"", "L"},
                                  {"", "H"},
                                  {"", "L"},
                                  {"", "H"},
                                  {"", "L"},
                                  {kQuit, "Q"},
                              }))}},
      {"seven-and-a-half",
       {Door(AtTableWithChips("E",
                              {
                                  {kQuit, "P"},
                                  {kBets, "10\r"},
                                  {"Stand", "H"},
                                  {"", "S"},
                                  {kQuit, "P"},
                                  {kBets, "5\r"},
                                  {"Stand", "S"},
                                  {kQuit, "Q"},
                              }))}},
      {"card-match",
       {Door(AtTableWithChips("F",
                              {
                                  {kQuit, "M"},
                                  {kBets, "10\r"},
                                  {"Please Choose A card", "3"},
                                  {"", "5"},
                                  {kQuit, "M"},
                                  {kBets, "5\r"},
                                  {"Please Choose A card", "1"},
                                  {"", "8"},
                                  {kQuit, "Q"},
                              }))}},
      {"poker",
       {Door(AtTableWithChips("J",
                              {
                                  {kQuit, "P"},
                                  {"Draw", "1"},
                                  {"", "3"},
                                  {"", "D"},
                                  {"Stay", "S"},
                                  {kQuit, "P"},
                                  {"Draw", "R"},
                                  {"", "5\r"},
                                  {"", "S"},
                                  {kQuit, "Q"},
                              }))}},
      {"draw-poker",
       {Door(AtTableWithChips("K",
                              {
                                  {kQuit, "P"},
                                  {kBets, "10\r"},
                                  {"Draw", "2"},
                                  {"", "4"},
                                  {"", "D"},
                                  {kQuit, "P"},
                                  {kBets, "5\r"},
                                  {"Draw", "S"},
                                  {kQuit, "Q"},
                              }))}},
      {"stud-poker",
       {Door(AtTableWithChips("L",
                              {
                                  {kQuit, "P"},
                                  {kBets, "10\r"},
                                  {"Raise Bet", "R"},
                                  {"", "5\r"},
                                  {"Raise Bet", "D"},
                                  {kQuit, "P"},
                                  {kBets, "5\r"},
                                  {"Raise Bet", "D"},
                                  {kQuit, "Q"},
                              }))}},
      {"scratch-lotto",
       {Door(AtTableWithChips("M",
                              {
                                  {kQuit, "S"},
                                  {kBets, "10\r"},
                                  {kQuit, "S"},
                                  {kBets, "5\r"},
                                  {kQuit, "Q"},
                              }))}},
      {"slot-machine",
       {Door(AtTableWithChips("O",
                              {
                                  {kQuit, "P"},
                                  {"", "R"},
                                  {"", "1"},
                                  {"", "10\r"},
                                  {"", "3"},
                                  {"", "5\r"},
                                  {"", "P"},
                                  {kQuit, "P"},
                                  {"", "B"},
                                  {"", "2"},
                                  {"", "3\r"},
                                  {"", "P"},
                                  {kQuit, "Q"},
                              }))}},
      {"roulette",
       {Door(AtTableWithChips("P",
                              {
                                  {kQuit, "P"},
                                  {"Please Make A Selection For Bet", "1"},
                                  {"Choose Chips", "R"},
                                  {"", "10\r"},
                                  {"Please Enter One Number", "17\r"},
                                  {"Spin", "B"},
                                  {"Please Make A Selection For Bet", "O"},
                                  {"Choose Chips", "R"},
                                  {"", "5\r"},
                                  {"Spin", "S"},
                                  {kQuit, "Q"},
                              }))}},
      {"bank",
       {Door({
           {kMenu, "Q"},     {kAmount, "30\r"},      {kMenu, "R"}, {kAmount, "20\r"},
           {kMenu, "S"},     {kAmount, "100\r"},     {kMenu, "T"}, {kAmount, "5\r"},
           {kMenu, "7"},     {kAmount, "10\r"},      {kMenu, "9"}, {kAmount, "10\r"},
           {kMenu, ">"},     {"Please Choose", "F"}, {"", "5\r"},  {kMenu, "#"},
           {kAmount, "2\r"}, {kMenu, "@"},           {kMenu, "U"}, {kAmount, "99999\r"},
       })}},
      {"gift",
       {Door({}, "MARY LOU"),
        Door({{kMenu, "Q"},
              {kAmount, "30\r"},
              {kMenu, "1"},
              {"Please Enter User Name", "MARY LOU\r"},
              {"", "10\r"},
              {kMenu, "1"},
              {"Please Enter User Name", "SYSOP\r"}}),
        Door({{kMenu, "X"}, {kContinue, "\r"}}, "MARY LOU")}},
      {"information-screens",
       {Door({
           {kMenu, "W"},
           {kContinue, "\r"},
           {kMenu, "X"},
           {kContinue, "\r"},
           {kMenu, "Y"},
           {kContinue, "\r"},
           {kMenu, "Z"},
           {kContinue, "\r"},
           {kMenu, "!"},
           {"<ESC> To Exit", "\x1b"},
           {kMenu, "?"},
           {kContinue, "\r"},
           {kMenu, "$"},
           {kContinue, "\r"},
           {kContinue, "\r"},
       })}},
      // Nineteen visits and then the list of today's players: two pages, the second with one line.
      {"todays-players-pages", TodaysPlayersPages()},
      {"status-line-keys",
       {Door(
           {
               {kMenu, "\x1bOP"},
               {"", "\x1bOQ"},
               {"", "\x1bOR"},
               {"", "\x1bOS"},
               {"", "\x1b[15~"},
               {"", "\x1b[17~"},
               {"", "\x1b[18~"},
               {"", "\x1b[19~"},
               {"", "\x1b[20~"},
               {"", "\x1b[21~"},
           },
           "SYSOP", "Games")}},
      {"setup",
       {Session{Program::kSetup,
                {
                    {kSetupMain, "G"},
                    {"Black Jack", "M"},
                    {"", "B"},
                    {"", "700\r"},
                    {"", "A"},
                    {"", "R"},
                    {"", "25\r"},
                    {"", "\x1b"},
                    {"", "\x1b"},
                    {kSetupMain, "B"},
                    {"Bank  Setup", "M"},
                    {"", "A"},
                    {"", "7000\r"},
                    {"", "I"},
                    {"", "3\r"},
                    {"", "\x1b"},
                    {"", "\x1b"},
                    {kSetupMain, "P"},
                    {"Files Paths", "1"},
                    {"", "NODE1/DOOR32.SYS\r"},
                    {"", "\x1b"},
                    {"", "\x1b"},
                    {kSetupMain, "E"},
                    {"", "M"},
                    {"", "E"},
                    {"", "50\r"},
                    {"", "F"},
                    {"", "M"},
                    {"", "4\r"},
                    {"", "\x1b"},
                    {"", "\x1b"},
                    {kSetupMain, "X"},
                }}}},
  };
  // Each call gives this same table, which lives until the program ends; a caller that wants a
  // selection copies visits out of it, as main.cc does.
  return visits;
}

}  // namespace vtr::compare
