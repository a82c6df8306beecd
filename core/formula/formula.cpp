/*
 * Names the six formula kinds and runs a formula's postfix steps for one draw on a stack of 64-bit
 * integers, reading variables from the draws before it. Arithmetic passes through unsigned values
 * so that overflow wraps.
 */
#include "core/formula/formula.h"

#include <algorithm>

namespace zanpo {
namespace {

constexpr std::array<std::string_view, 6> kKindNames = {"杀号", "杀肖", "杀尾", "杀头", "杀波", "杀行"};

// Wrapping arithmetic: signed overflow is undefined, unsigned is not.
std::int64_t wrap(std::uint64_t bits) { return static_cast<std::int64_t>(bits); }
std::uint64_t bitsOf(std::int64_t v) { return static_cast<std::uint64_t>(v); }

// Rounds toward minus infinity: -15 gives -1 - 1 = -2, where plain division gives -1.
std::int64_t floorTenth(std::int64_t a) { return a / 10 - (a % 10 < 0 ? 1 : 0); }

std::int64_t digitSum(std::int64_t a) {
  // Negating in unsigned keeps the lowest int64 value from overflowing, and its magnitude still
  // fits.
  std::uint64_t magnitude = a < 0 ? 0 - bitsOf(a) : bitsOf(a);
  std::int64_t sum = 0;
  for (; magnitude > 0; magnitude /= 10) sum += std::int64_t(magnitude % 10);
  return sum;
}

int variableOf(const SeriesDraw& draw, FormulaVariable variable) {
  switch (variable) {
    case FormulaVariable::Special: return draw.special;
    case FormulaVariable::Sum: return draw.sum;
    // Regular1 .. Regular6 map to regular[0] .. regular[5].
    default: return draw.regular[std::size_t(variable) - std::size_t(FormulaVariable::Regular1)];
  }
}

}  // namespace

std::string_view kindName(FormulaKind kind) { return kKindNames[std::size_t(kind)]; }

std::optional<FormulaKind> kindNamed(std::string_view name) {
  const auto it = std::find(kKindNames.begin(), kKindNames.end(), name);
  if (it == kKindNames.end()) return std::nullopt;
  // kKindNames and kFormulaKinds list the kinds in the same order, so a name's index is its kind's
  // index.
  return kFormulaKinds[std::size_t(it - kKindNames.begin())];
}

std::int64_t formulaValue(const Formula& formula, std::span<const SeriesDraw> before, int issue) {
  std::vector<std::int64_t> stack;
  stack.reserve(formula.steps.size());
  for (const FormulaStep& step : formula.steps) {
    using Op = FormulaStep::Op;
    switch (step.op) {
      case Op::Constant: stack.push_back(step.value); break;
      case Op::Variable:
        // back 1 is the last element of before, the draw just before the judged one.
        stack.push_back(variableOf(before[before.size() - std::size_t(step.back)], step.variable));
        break;
      case Op::Issue: stack.push_back(issue); break;
      case Op::Modulo: stack.back() = modulo(stack.back(), step.value); break;
      case Op::Negate: stack.back() = wrap(0 - bitsOf(stack.back())); break;
      case Op::Tail: stack.back() = modulo(stack.back(), 10); break;
      case Op::Head: stack.back() = floorTenth(stack.back()); break;
      case Op::DigitSum: stack.back() = digitSum(stack.back()); break;
      case Op::Add:
      case Op::Subtract:
      case Op::Multiply: {
        const std::uint64_t right = bitsOf(stack.back());
        stack.pop_back();
        const std::uint64_t left = bitsOf(stack.back());
        // The right operand is popped first, so Subtract takes the value pushed earlier minus the
        // one pushed later.
        stack.back() = wrap(step.op == Op::Add ? left + right : step.op == Op::Subtract ? left - right : left * right);
        break;
      }
    }
  }
  return stack.back();
}

}  // namespace zanpo
