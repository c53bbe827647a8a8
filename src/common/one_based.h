#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>

namespace vtr {

// Whether OneBased checks its indices: in builds with assertions and in the sanitizer builds.
#if !defined(NDEBUG) || defined(VTR_SANITIZERS)
inline constexpr bool kOneBasedIndexChecked = true;
#else
inline constexpr bool kOneBasedIndexChecked = false;
#endif

// N elements numbered 1..N, for what the games number from one: hand 1 is [1], card 5 is [5].
// There is no element 0. An index outside 1..N is the caller's fault: the checked builds stop the
// program there, the others do not look. begin()..end() run over the N elements, number 1 first.
// An aggregate, every element value-initialised unless given: `OneBased<int, 3> row{4, 5, 6}`
// holds 4 at 1 and 6 at 3.
template <typename T, std::size_t N>
struct OneBased {
  static_assert(N > 0, "a one-based array has an element 1");

  std::array<T, N> elements{};

  static constexpr std::size_t size() { return N; }

  constexpr T& operator[](std::size_t number) { return elements[Offset(number)]; }
  constexpr const T& operator[](std::size_t number) const { return elements[Offset(number)]; }

  constexpr auto begin() { return elements.begin(); }
  constexpr auto end() { return elements.end(); }
  constexpr auto begin() const { return elements.begin(); }
  constexpr auto end() const { return elements.end(); }

  constexpr void fill(const T& value) { elements.fill(value); }

  friend constexpr bool operator==(const OneBased&, const OneBased&) = default;

 private:
  static constexpr std::size_t Offset(std::size_t number) {
    if constexpr (kOneBasedIndexChecked) {
      if (number < 1 || number > N) std::abort();
    }
    return number - 1;
  }
};

}  // namespace vtr
