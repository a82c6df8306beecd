/*
 * Reads a formula's text into postfix steps. charactersOf first decodes UTF-8 into characters and
 * folds full-width forms to ASCII, so every position afterwards counts characters. Parser then
 * reads the kind name and a recursive-descent expression (expression, term, signedFactor, factor).
 * Each level emits its operands' steps before its operator, and the farthest [k] seen is kept as
 * the formula's reach. The first failure stores its position and expectation in error_ and returns
 * false up the chain, and parse turns that into a ParsedFormula without a formula.
 */
#include "core/formula/formula_parser.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/text/utf8_char.h"

namespace zanpo {
namespace {

constexpr std::string_view kExpectKind = "这里应是杀号、杀肖、杀尾、杀头、杀波或杀行";
constexpr std::string_view kExpectOperand = "这里应是数字或变量";
constexpr std::string_view kExpectOperator = "这里应是运算符";
constexpr std::string_view kExpectOperatorOrClose = "这里应是运算符或右括号";
constexpr std::string_view kExpectOpen = "这里应是左括号";
constexpr std::string_view kExpectDivisor = "这里应是不小于 1 的整数";
constexpr std::string_view kExpectBack = "这里应是 1 到 10 的整数";
constexpr std::string_view kExpectBackClose = "这里应是“]”";
constexpr std::string_view kExpectRegular = "这里应是 1 到 6 的数字（平1 到 平6）";
constexpr std::string_view kIssueHasNoBack = "期 只指本期，不能带 [k]";
constexpr std::string_view kTooLarge = "这里的数字太大";
constexpr std::string_view kTooDeep = "这里的括号套得太多";

// Deeper than any formula a person writes; keeps the reading off the end of
// the thread's stack whatever is pasted.
constexpr int kDeepest = 64;

constexpr std::u32string_view kKindNames[] = {U"杀号", U"杀肖", U"杀尾", U"杀头", U"杀波", U"杀行"};

// Full-width and typographic forms to the ASCII ones the reading knows.
char32_t plain(char32_t c) {
  if (c >= U'０' && c <= U'９') return U'0' + (c - U'０');
  switch (c) {
    case U'（': return U'(';
    case U'）': return U')';
    case U'＋': return U'+';
    case U'－':
    case U'−': return U'-';
    case U'×':
    case U'＊': return U'*';
    case U'％': return U'%';
    case U'：': return U':';
    case U'［': return U'[';
    case U'］': return U']';
    case U'\t':
    case U'　': return U' ';
    default: return c;
  }
}

std::vector<char32_t> charactersOf(std::string_view text) {
  std::vector<char32_t> chars;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = utf8CharAt(text, at);
    // A stray byte stands for itself, but never for an ASCII sign.
    chars.push_back(isMalformed(c) ? U'\uFFFD' : plain(c.code));
    at += c.size;
  }
  return chars;
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

class Parser {
 public:
  explicit Parser(std::string_view text) : chars_(charactersOf(text)) {}

  ParsedFormula parse() {
    Formula formula;
    if (!kind(formula.kind) || !expression()) return {std::nullopt, error_};
    skipBlanks();
    // Text left over after a complete expression, such as the 平1 in "特 平1", is reported as a
    // missing operator at its first character.
    if (at_ < chars_.size()) return {std::nullopt, failure(kExpectOperator)};
    formula.steps = std::move(steps_);
    formula.reach = reach_;
    return {std::move(formula), {}};
  }

 private:
  // Returns U'\0' at the end, which no rule accepts, so running out of text fails one past the
  // last character.
  char32_t next() {
    skipBlanks();
    return at_ < chars_.size() ? chars_[at_] : U'\0';
  }
  void skipBlanks() {
    while (at_ < chars_.size() && chars_[at_] == U' ') ++at_;
  }
  // at_ is 0-based, so the reported position is at_ + 1.
  FormulaError failure(std::string_view expected) const { return {int(at_) + 1, expected}; }
  bool fail(std::string_view expected) {
    error_ = failure(expected);
    return false;
  }
  // Steps other than variables carry no variable and a back of 1.
  void emit(FormulaStep::Op op, std::int64_t value = 0) { steps_.push_back({op, {}, 1, value}); }

  bool kind(FormulaKind& kind) {
    skipBlanks();
    const std::u32string_view rest(chars_.data() + at_, chars_.size() - at_);
    // Names are tried in kKindNames order, which matches kFormulaKinds index by index. One colon
    // after blanks is optional, and blanks after it are left for the expression.
    const auto* name = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                    [&](std::u32string_view n) { return rest.starts_with(n); });
    if (name == std::end(kKindNames)) return fail(kExpectKind);
    kind = kFormulaKinds[std::size_t(name - std::begin(kKindNames))];
    at_ += name->size();
    if (next() == U':') ++at_;
    return true;
  }

  // Sums and differences of terms.
  bool expression() {
    if (!term()) return false;
    // Each operator is emitted after both operands' steps, left to right, so "特+平1-3" gives 特, 平1,
    // Add, 3, Subtract.
    for (char32_t c = next(); c == U'+' || c == U'-'; c = next()) {
      ++at_;
      if (!term()) return false;
      emit(c == U'+' ? FormulaStep::Op::Add : FormulaStep::Op::Subtract);
    }
    return true;
  }

  // Products and remainders, which bind tighter.
  bool term() {
    if (!signedFactor()) return false;
    for (char32_t c = next(); c == U'*' || c == U'%'; c = next()) {
      ++at_;
      if (c == U'*') {
        if (!signedFactor()) return false;
        emit(FormulaStep::Op::Multiply);
        continue;
      }
      // A remainder takes only a literal integer of at least 1, carried in the step itself rather
      // than read as a factor. "特%0" fails with the position reset to the 0.
      std::int64_t divisor = 0;
      if (!isDigit(next())) return fail(kExpectDivisor);
      const std::size_t divisorAt = at_;
      if (!number(divisor)) return false;
      if (divisor < 1) {
        at_ = divisorAt;
        return fail(kExpectDivisor);
      }
      emit(FormulaStep::Op::Modulo, divisor);
    }
    return true;
  }

  // Any number of unary minus signs before a factor; they bind tightest.
  bool signedFactor() {
    int minuses = 0;
    // Pairs of minus signs cancel: "--特" emits no Negate and "---特" emits one.
    for (; next() == U'-'; ++at_) ++minuses;
    if (!factor()) return false;
    if (minuses % 2 == 1) emit(FormulaStep::Op::Negate);
    return true;
  }

  bool factor() {
    const char32_t c = next();
    if (isDigit(c)) {
      std::int64_t value = 0;
      if (!number(value)) return false;
      emit(FormulaStep::Op::Constant, value);
      return true;
    }
    if (c == U'(') return parenthesised();
    // Moving past the character lets the variable readers see what follows. The default case steps
    // back so the error points at the unknown character.
    ++at_;
    switch (c) {
      case U'特': return variable(FormulaVariable::Special);
      case U'和': return variable(FormulaVariable::Sum);
      case U'平': {
        // The digit after 平 is read directly, without skipping blanks, so "平 1" is refused.
        const char32_t k = at_ < chars_.size() ? chars_[at_] : U'\0';
        if (k < U'1' || k > U'6') return fail(kExpectRegular);
        ++at_;
        return variable(FormulaVariable(int(FormulaVariable::Regular1) + int(k - U'1')));
      }
      case U'期':
        // 期 always means this draw's issue, so a following "[" is refused rather than read as a
        // back-reference.
        if (next() == U'[') return fail(kIssueHasNoBack);
        emit(FormulaStep::Op::Issue);
        return true;
      case U'尾': return function(FormulaStep::Op::Tail);
      case U'头': return function(FormulaStep::Op::Head);
      case U'合': return function(FormulaStep::Op::DigitSum);
      default: --at_; return fail(kExpectOperand);
    }
  }

  bool parenthesised() {
    // depth_ counts open parentheses, including function arguments, so pasted text cannot recurse
    // past kDeepest levels.
    if (++depth_ > kDeepest) return fail(kTooDeep);
    ++at_;
    if (!expression()) return false;
    if (next() != U')') return fail(kExpectOperatorOrClose);
    ++at_;
    --depth_;
    return true;
  }

  bool function(FormulaStep::Op op) {
    if (next() != U'(') return fail(kExpectOpen);
    if (!parenthesised()) return false;
    emit(op);
    return true;
  }

  // A variable, with "[k]" when it reaches k draws back.
  bool variable(FormulaVariable variable) {
    int back = 1;
    if (next() == U'[') {
      ++at_;
      skipBlanks();
      const std::size_t backAt = at_;
      std::int64_t k = 0;
      // k must lie between 1 and kFarthestBack. On failure the position goes back to the first
      // character after "[" and its blanks.
      if (!isDigit(next()) || !number(k) || k < 1 || k > kFarthestBack) {
        at_ = backAt;
        return fail(kExpectBack);
      }
      if (next() != U']') return fail(kExpectBackClose);
      ++at_;
      back = int(k);
    }
    steps_.push_back({FormulaStep::Op::Variable, variable, back, 0});
    // reach_ starts at 1, so a formula with no [k], or with only 期 and constants, still reaches
    // one draw back.
    reach_ = std::max(reach_, back);
    return true;
  }

  // Decimal digits at the current character.
  bool number(std::int64_t& value) {
    value = 0;
    for (; at_ < chars_.size() && isDigit(chars_[at_]); ++at_) {
      const int digit = int(chars_[at_] - U'0');
      // The check runs before multiplying: value * 10 + digit fits only when value ≤ (max - digit)
      // / 10. A run of digits too long therefore fails with kTooLarge at the digit that would
      // overflow.
      if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return fail(kTooLarge);
      value = value * 10 + digit;
    }
    return true;
  }

  std::vector<char32_t> chars_;
  std::size_t at_ = 0;
  std::vector<FormulaStep> steps_;
  int reach_ = 1;
  int depth_ = 0;
  FormulaError error_;
};

}  // namespace

std::string errorText(const FormulaError& error) {
  return "公式第 " + std::to_string(error.position) + " 个字：" + std::string(error.expected);
}

ParsedFormula parseFormula(std::string_view text) { return Parser(text).parse(); }

}  // namespace zanpo
