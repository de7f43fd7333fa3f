#pragma once
// Exact arithmetic on decimal texts, for the verdicts that must not depend on binary rounding.

#include <string>

namespace tessora {

// True exactly when a^2 + b^2 = c^2 for the exact decimal values the three texts denote,
// read by the grammar of TextToReal. Throws ConversionError for a text TextToReal rejects.
bool IsRightTriangleExact(const std::string& aText, const std::string& bText,
                          const std::string& cText);

}  // namespace tessora
