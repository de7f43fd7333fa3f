#pragma once
// The six basic-mode calculations. Each takes the panel's input texts as shown (a text equal
// to its box's grey prompt counts as empty) and returns either one warning or the new texts of
// the panel's output controls. ConversionError and FloatingPointError are thrown before any
// output exists.

#include <string>
#include <utility>
#include <vector>

namespace tessora {

// The grey prompts of the basic-mode entry boxes.
inline constexpr const char kPromptA[] = "请输入勾";
inline constexpr const char kPromptB[] = "请输入股";
inline constexpr const char kPromptC[] = "请输入弦";
inline constexpr const char kPromptBase[] = "请输入底数";
inline constexpr const char kPromptRadicand[] = "请输入被开方数";

struct CalcOutcome {
  std::string warning;  // empty when there are outputs
  // (control name, text) in writing order, e.g. {"Axian", "5（25的平方根）"}.
  std::vector<std::pair<std::string, std::string>> outputs;
};

CalcOutcome CalcXian(const std::string& aText, const std::string& bText);
CalcOutcome CalcGu(const std::string& aText, const std::string& cText);
CalcOutcome CalcGou(const std::string& bText, const std::string& cText);
CalcOutcome CheckRight(const std::string& aText, const std::string& bText,
                       const std::string& cText);
CalcOutcome CalcSquare(const std::string& xText);
CalcOutcome CalcRoot(const std::string& xText);

// A derivation's lines as a document takes them: joined by CR LF, the empty lines after the
// last written one left out. Leading spaces stay; they indent the continued lines.
std::string DerivationText(const std::vector<std::string>& lines);

}  // namespace tessora
