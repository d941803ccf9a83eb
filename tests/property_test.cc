// Random operation sequences on the store, checked against the model after
// every operation: slots, links, counter and output.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "capture.hpp"
#include "list_store/list_store.hpp"
#include "model.hpp"

namespace {

TEST(ListStoreProperty, AgreesWithTheModelAfterEveryOperation) {
  std::mt19937 rng(20261220);
  for (int sequence = 0; sequence < 20000; ++sequence) {
    ListArray list{};
    InitializeList(list);
    model::List expected;
    CapturedOutput captured;
    const auto steps = rng() % 80;
    for (std::uint_fast32_t step = 0; step < steps; ++step) {
      // Few distinct numbers, and more appends than deletes, so that full
      // lists, empty lists and every refusal turn up often.
      const auto number = static_cast<std::int32_t>(rng() % 14) - 2;
      std::string wanted;
      const auto roll = rng() % 16;
      if (roll < 8) {
        AppendToList(list, number);
        expected.Append(number, wanted);
      } else if (roll < 15) {
        DeleteFromList(list, number);
        expected.Delete(number, wanted);
      } else {
        PrintList(list);
        expected.Print(wanted);
      }
      ASSERT_EQ(captured.TakeOutput(), wanted) << "sequence " << sequence << ", step " << step;
      ASSERT_EQ(model::Difference(list, ListCount, expected), "")
          << "sequence " << sequence << ", step " << step;
    }
  }
}

}  // namespace
