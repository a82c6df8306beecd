/*
 * Writes back-test rows, the summary, the next kill and ranking rows as text. TSV rows join their
 * fields with tabs, and fractional numbers go through printf formats via printed.
 */
#include "core/formula/formula_text.h"

#include <cstdio>

#include "core/records/draw_record.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

std::string printed(const char* format, double value) {
  char text[32];
  // snprintf stops at the buffer's end and always ends the text with a NUL.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string formulaDrawLine(const RecordLines& lines, const FormulaDraw& draw) {
  const DrawRecord record(lines[draw.line]);
  std::string line;
  line.append(record.yearIssue()).append("\t").append(record.drawDate()).append("\t").append(draw.kill.shown);
  line += "\t";
  return line + twoDigit(draw.special) + "\t" + (draw.survived() ? "是" : "否") + "\t" + std::to_string(draw.left());
}

std::string formulaSummaryLine(const FormulaBacktest& result) {
  const std::string line = summaryLine(result.summary);
  // With no draws judged, the runs are left off.
  return result.summary.draws == 0 ? line : line + "；" + hitRunsText(result.runs);
}

std::string nextKillLine(const std::optional<FormulaKill>& kill) {
  if (!kill) return "下期 无从推算：开奖记录不够公式往前取的期数";
  return "下期 杀" + std::string(kill->shown) + "（" + listText(numbersIn(kill->killed)) + "）";
}

std::string rankedFormulaLine(const RankedFormula& formula) {
  const HitSummary& s = formula.summary;
  return formula.expression + "\t" + std::to_string(s.hits) + "\t" + std::to_string(s.draws) + "\t" +
         printed("%.1f%%", 100 * s.baseline) + "\t" + printed("%#.3g", formula.p()) + "\t" +
         printed("%#.3g", formula.q);
}

std::string rankingClosingLine(const FormulaRanking& ranking) {
  const std::string tried = "共试 " + std::to_string(ranking.formulas.size()) + " 个公式，";
  const std::size_t clear = ranking.clearlyBetter();
  // clearlyBetter counts the formulas with q ≤ kClearQ, which the text shows as 0.05.
  if (clear == 0)
    return tried + "没有一个公式明显好于随机：试的公式一多，排在前面的本来就会碰巧看起来不错。";
  return tried + "计入试过的个数之后，有 " + std::to_string(clear) +
         " 个仍明显好于随机（q≤0.05）；排在它们后面的看起来再好，也多半是碰巧。";
}

}  // namespace zanpo
