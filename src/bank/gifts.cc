#include "bank/gifts.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "bank/bank_amounts.h"
#include "bank/credits.h"
#include "bank/deposit_withdraw.h"
#include "door/input.h"
#include "door/output.h"
#include "platform/files/record_file.h"
#include "platform/process/errors.h"
#include "screen/screen_text.h"
#include "store/data_files.h"
#include "store/record_search.h"

namespace vtr {

namespace {

constexpr size_t kTypedNameLength = 36;

constexpr std::string_view kNotAMember = "Sorry, User Not A Bank Member         ";
constexpr std::string_view kToOneself = "Sorry, You Can Not Give To Yourself   ";
constexpr std::string_view kGiftDone = "One Moment, Transfer Is Being Processed";
constexpr std::string_view kRecipientBusy = "Sorry, Transfer Not Possible Just Now   ";
constexpr std::string_view kDepositedThisVisit = "Sorry, This Visit's Deposits Stay Yours";

std::optional<BankMember> GamblerOfUser(const Visit& visit, const std::string& name) {
  RecordFile users =
      RecordFile::Open(visit.files, visit.BbsFile(visit.setup.BbsUserPath), BbsUserRecord::kSize);
  // A lookup buffer of its own: the caller's user record in memory stays as it is.
  std::optional<BankMember> member;
  // A name that is nothing but blanks is nobody's, as at login.
  NameSearch<BbsUserRecord> user;
  if (name.find_first_not_of(' ') != std::string::npos) user = FindBbsUserNamed(users, name);
  if (user.record) {
    RecordFile gamblers =
        RecordFile::Open(visit.files, visit.CasinoFile(kGamblersFileName), GamblerRecord::kSize);
    NameSearch<GamblerRecord> gambler = FindGamblerNamed(gamblers, user.record->Name);
    gamblers.Close();
    if (gambler.record) member = BankMember{gambler.index, *gambler.record, user.index};
  }
  users.Close();
  return member;
}

// The giver's records and the recipient's are written in one commit: all or nothing. The
// recipient's record is read as it stands at that moment, so that what another node wrote in the
// meantime is kept; records never move in GAMBLERS.VTR. A recipient whose records another node
// keeps locked beyond the wait gets nothing, and the giver keeps the amount.
void Transfer(Visit& visit, ChipColour colour, const BankMember& member, int32_t amount) {
  visit.gambler.Account[colour] -= uint16_t(amount);
  visit.gambler.WithdrawnToday[colour] += uint16_t(amount);
  try {
    CommitGift(visit, {member.RecipientIndex, member.RecipientUserIndex}, colour, amount,
               [](const Visit& joined) {
                 const CommittedHoldings committed =
                     AsCommitted(VisitCreditsOf(joined), joined.gambler, joined.setup.ChipRate);
                 return CommittedCredits{committed.credits.user, committed.gambler,
                                         committed.credits.synchronet};
               });
  } catch (const LockUnavailable&) {
    visit.gambler.Account[colour] += uint16_t(amount);
    visit.gambler.WithdrawnToday[colour] -= uint16_t(amount);
    throw CarryOutRefused{kRecipientBusy};
  }
}

void Give(Visit& visit, ChipColour colour, const BankMember& member) {
  TakeBankAmount(
      visit.door, AmountPrompt::kPlain, visit.gambler.Account[colour],
      [&](int32_t amount) -> Refusal {
        if (Refusal refusal = WithdrawalAmountRefusal(visit, colour, amount)) return refusal;
        if (amount > TransferableHolding(visit, colour)) return kDepositedThisVisit;
        return std::nullopt;
      },
      [&](int32_t amount) { Transfer(visit, colour, member, amount); }, kGiftDone);
}

// The name is asked before anything else, also when there is nothing to give.
Refusal GiftRefusal(const Visit& visit, ChipColour colour,
                    const std::optional<BankMember>& member) {
  if (!member) return kNotAMember;
  // The caller's own record in memory would overwrite the gift when the caller leaves.
  if (member->RecipientIndex == visit.GamblerIndex) return kToOneself;
  return WithdrawalRefusal(visit, colour);
}

}  // namespace

std::optional<BankMember> FindBankMember(const Visit& visit) {
  Door& door = visit.door;
  WriteMessage(door, "Please Enter User Name : ");
  const std::string name = DoorReadLine(door, "", InputType::kUpperCaseText, kTypedNameLength);
  std::optional<BankMember> member = GamblerOfUser(visit, name);
  MoveCursor(door, kMessagePlace);
  DoorWrite(door, Colour{pc_colour::kBlue, pc_colour::kBlue, 0}, std::string(kLongBlank, ' '));
  return member;
}

CommandResult BankGive(Visit& visit, ChipColour colour) {
  const std::optional<BankMember> member = FindBankMember(visit);
  return RunBankCommand(
      visit.door, GiftRefusal(visit, colour, member), [&] { Give(visit, colour, *member); },
      kLongBlank);
}

}  // namespace vtr
