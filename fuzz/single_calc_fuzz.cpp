// The six basic-mode calculations on any input texts: one warning or a full set of outputs,
// no number text spelling a non-finite value, and no error but the two of the core.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/numbertext.h"
#include "core/singlecalc.h"
#include "fuzz/fuzz_checks.h"

// The first byte picks the calculation; the texts follow, separated by newlines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessora;
  if (size == 0) return -1;
  const std::vector<std::string> t = fuzz::SplitLines(data + 1, size - 1, 3);
  CalcOutcome outcome;
  std::size_t outputs = 5;
  try {
    switch (data[0] % 6) {
      case 0:
        outcome = CalcXian(t[0], t[1]);
        break;
      case 1:
        outcome = CalcGu(t[0], t[1]);
        break;
      case 2:
        outcome = CalcGou(t[0], t[1]);
        break;
      case 3:
        outcome = CheckRight(t[0], t[1], t[2]);
        outputs = 3;
        break;
      case 4:
        outcome = CalcSquare(t[0]);
        outputs = 1;
        break;
      default:
        outcome = CalcRoot(t[0]);
        outputs = 1;
        break;
    }
  } catch (const ConversionError&) {
    return 0;
  } catch (const FloatingPointError&) {
    return 0;
  }
  const std::string inputs = t[0] + "|" + t[1] + "|" + t[2];
  if (!outcome.warning.empty()) {
    fuzz::Require(outcome.outputs.empty(), "outputs beside a warning", inputs);
    return 0;
  }
  fuzz::Require(outcome.outputs.size() == outputs, "output count", inputs);
  for (const auto& [control, text] : outcome.outputs) {
    fuzz::Require(!fuzz::SpellsNonFinite(text), "output spelled a non-finite value",
                  control + ": " + text + " from " + inputs);
  }
  return 0;
}
